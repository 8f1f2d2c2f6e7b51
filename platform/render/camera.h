#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/color.h"
#include "platform/engine/component.h"

namespace tamsolo {

enum class CameraClearFlags { SolidColor, Nothing };

/// A view of the world. The camera looks along its transform's forward (+z), with +y up.
///
/// Coordinates: a viewport point is (0, 0) at the bottom left of the camera's view and (1, 1) at the top
/// right; a screen point is in pixels with (0, 0) at the bottom left of the screen. The z of a viewport or
/// screen point is the distance in world units in front of the camera (along forward).
/// Setters mark the world changed so the frame is redrawn.
class Camera : public Component {
public:
    static void describe(Type<Camera>& t);

    /// The first enabled camera tagged "MainCamera", else the first enabled camera; nullptr when none.
    static Camera* main();
    /// Every enabled camera of the loaded scenes by depth (equal depths in hierarchy order).
    static std::vector<Camera*> allCameras();

    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool value);
    /// Half the view's height in world units (orthographic).
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float value);
    /// The view's vertical angle in degrees (perspective).
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    float nearClipPlane() const { return nearClipPlane_; }
    void SetNearClipPlane(float value);
    float farClipPlane() const { return farClipPlane_; }
    void SetFarClipPlane(float value);
    const Color& backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(const Color& c);
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags);
    /// Cameras draw in ascending depth: a higher one draws over a lower one.
    float depth() const { return depth_; }
    void SetDepth(float value);
    /// The part of the screen it draws into: x, y, width, height in 0..1 from the bottom left.
    const glm::vec4& rect() const { return rect_; }
    void SetRect(const glm::vec4& r);
    /// Bit per object layer that the camera draws.
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask);

    /// The camera's view in screen pixels (x, y from the bottom left, width, height).
    glm::vec4 pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    /// World space to camera space (x right, y up, z forward); scale of the transform is ignored.
    glm::mat4 worldToCameraMatrix() const;

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;

    /// The same conversions for a screen of `screenSize` pixels (what the drawing pass uses).
    glm::vec3 WorldToViewportPoint(const glm::vec3& world, glm::ivec2 screenSize) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport, glm::ivec2 screenSize) const;
    glm::vec4 pixelRect(glm::ivec2 screenSize) const;

private:
    bool orthographic_ = true;
    float orthographicSize_ = 5;
    float fieldOfView_ = 60;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000;
    Color backgroundColor_ = Color::FromBytes(135, 206, 235);  // sky blue
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    float depth_ = -1;
    glm::vec4 rect_{0, 0, 1, 1};
    int cullingMask_ = -1;
};

}  // namespace tamsolo

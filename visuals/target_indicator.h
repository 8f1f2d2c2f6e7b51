#pragma once

#include <glm/vec3.hpp>
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/render/sprite.h"

namespace tamsolo {

class Camera;
class Canvas;
class Image;
class RectTransform;

/// An icon at the screen's edge while its object is off screen, turned to point at it; hidden while the
/// object is in view. The icon lives under the scene's first canvas and goes with this component. The
/// off-screen picture is drawn pointing left (−x): the turn brings that side towards the target.
class TargetIndicator : public Component {
public:
    static void describe(Type<TargetIndicator>& t);

    std::shared_ptr<Sprite> m_targetIconOnScreen;
    std::shared_ptr<Sprite> m_targetIconOffScreen;
    float m_edgeBuffer = 0;
    glm::vec3 m_targetIconScale{1, 1, 1};
    bool PointTarget = true;

    Ref<Camera> mainCamera;
    Ref<Canvas> mainCanvas;
    Ref<RectTransform> m_icon;
    Ref<Image> m_iconImage;
    bool m_outOfScreen = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Makes the icon under the canvas: "<object>: OTI icon".
    void InstainateTargetIcon();
    /// The icon's turn about the screen axis for a target at `local` in the camera's space.
    static float PointingAngle(const glm::vec3& local);
};

}  // namespace tamsolo

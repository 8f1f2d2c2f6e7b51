#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "platform/engine/component.h"

namespace tamsolo {

class RectTransform;

/// How a root canvas maps its units to screen pixels. ScaleWithScreenSize: the reference resolution is
/// fitted to the screen as screenMatchMode says. ConstantPixelSize: scaleFactor units per pixel, whatever
/// the screen.
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

/// How ScaleWithScreenSize fits the reference resolution. Expand (the default): the whole reference fits on
/// any screen and the canvas grows along the longer side (a 1920×1080 design is 1920×1440 units on a 4:3
/// screen and 2520×1080 on 21:9), so a layout made for the reference never leaves the screen.
/// MatchWidthOrHeight: by width and height in the proportion matchWidthOrHeight (1: by height). Shrink:
/// the canvas is never larger than the reference; part of it may be off screen.
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

/// The root of a UI tree drawn over the world cameras (screen-space overlay). A root canvas sizes its
/// rectangle to the screen and scales it, so its world space is screen pixels with the origin at the
/// bottom left. Root canvases draw by sortingOrder (higher on top; equal orders in hierarchy order), their
/// elements in hierarchy order (later siblings on top). A canvas under another canvas is part of that one;
/// disabling any canvas hides its subtree and takes it out of ray casts.
class Canvas : public Component {
public:
    static void describe(Type<Canvas>& t);
    ~Canvas() override;

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int value);
    CanvasScaleMode scaleMode() const { return scaleMode_; }
    void SetScaleMode(CanvasScaleMode mode);
    glm::vec2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(glm::vec2 value);
    ScreenMatchMode screenMatchMode() const { return screenMatchMode_; }
    void SetScreenMatchMode(ScreenMatchMode mode);
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetMatchWidthOrHeight(float value);
    /// Screen pixels per canvas unit: the one set (ConstantPixelSize) or the one computed for the screen.
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float value);

    /// True when no ancestor carries a Canvas.
    bool isRootCanvas() const;
    /// The topmost canvas of this one's tree (itself when it is a root).
    Canvas* rootCanvas();
    RectTransform* rectTransform() const;

    /// Fits a root canvas to a screen of `screen` pixels; nested canvases are left alone.
    void UpdateForScreen(glm::ivec2 screen);

    /// Enabled root canvases on active objects, bottom first (the order they are drawn in).
    static std::vector<Canvas*> RootCanvasesInDrawOrder();
    /// The scale that a default canvas (1920×1080, Expand) has on `screen`.
    static float ReferenceScale(glm::ivec2 screen);
    /// A point of the 1920×1080 design, from its top left, as a screen point (pixels from the bottom left),
    /// the design centred on the screen as a default canvas centres it.
    static glm::vec2 ReferencePointToScreen(glm::vec2 topLeftPoint, glm::ivec2 screen);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed();

    int sortingOrder_ = 0;
    CanvasScaleMode scaleMode_ = CanvasScaleMode::ScaleWithScreenSize;
    ScreenMatchMode screenMatchMode_ = ScreenMatchMode::Expand;
    glm::vec2 referenceResolution_{1920, 1080};
    float matchWidthOrHeight_ = 1;
    float scaleFactor_ = 1;
};

}  // namespace tamsolo

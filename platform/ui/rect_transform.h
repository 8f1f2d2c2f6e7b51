#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/rect.h"

namespace tamsolo {

/// The placement of a UI element: a rectangle laid out in its parent's rectangle.
///
/// Anchors are fractions (0..1) of the parent's rectangle, from its bottom left; the pivot is the point of
/// this rectangle (0..1 from its bottom left) that anchoredPosition places, measured from the anchors'
/// reference point. The size is the anchors' span of the parent plus sizeDelta, so equal anchors give a
/// fixed size of sizeDelta, and anchors at 0 and 1 stretch with the parent.
///
/// Units are canvas units; under a root Canvas the world space is the screen in pixels (origin bottom
/// left, y up), so position() of any element is where it is on screen. Setting localPosition or position
/// moves anchoredPosition to match; the parent's rectangle changing moves the children with it.
class RectTransform : public Transform {
public:
    static void describe(Type<RectTransform>& t);

    /// The object's RectTransform, replacing a plain transform (keeping its placement) when needed.
    static RectTransform* Ensure(GameObject& object);
    /// The object's RectTransform; nullptr without an object or when its transform is a plain one.
    static RectTransform* Of(const GameObject* object) {
        return object ? ComponentCast<RectTransform>(object->transform()) : nullptr;
    }

    glm::vec2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(glm::vec2 v);
    glm::vec2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(glm::vec2 v);
    glm::vec2 pivot() const { return pivot_; }
    void SetPivot(glm::vec2 v);
    glm::vec2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(glm::vec2 v);
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(glm::vec2 v);
    /// The lower left corner relative to the lower left anchor; the upper right relative to the upper right.
    glm::vec2 offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
    void SetOffsetMin(glm::vec2 v);
    glm::vec2 offsetMax() const { return anchoredPosition_ + sizeDelta_ * (glm::vec2(1) - pivot_); }
    void SetOffsetMax(glm::vec2 v);
    /// Sets all placement fields with one update of the subtree (what layouts use).
    void SetPlacement(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 anchoredPosition,
                      glm::vec2 sizeDelta);

    /// The rectangle in local space: its minimum corner is -pivot * size.
    Rect rect() const;
    glm::vec2 size() const { return rect().size(); }
    /// Sets the size along one axis (0 x, 1 y) by changing sizeDelta, keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    /// Corners in local space: bottom left, top left, top right, bottom right.
    void GetLocalCorners(glm::vec3 (&corners)[4]) const;
    /// The same corners in world space (screen pixels under a root canvas).
    void GetWorldCorners(glm::vec3 (&corners)[4]) const;
    /// The world corners' bounding box in the xy plane.
    Rect WorldRect() const;

    /// Moves the transform to where anchors and anchoredPosition put it in the parent's rectangle now, and
    /// the children likewise when `children`. Changes made through this class do it by themselves; the
    /// UI layout pass calls it for the rest (a new parent).
    void Refresh(bool children = true);

    void OnEnable() override;
    void CopyPlacementFrom(const Transform& other) override;

protected:
    void OnPlacementChanged() override;

private:
    /// Where the anchors and pivot put this rect's pivot in the parent's local space, before
    /// anchoredPosition.
    glm::vec2 AnchorReference() const;
    RectTransform* parentRect() const;
    void SetAndRefresh(bool sizeMayChange);

    glm::vec2 anchorMin_{0.5f, 0.5f};
    glm::vec2 anchorMax_{0.5f, 0.5f};
    glm::vec2 pivot_{0.5f, 0.5f};
    glm::vec2 anchoredPosition_{0, 0};
    glm::vec2 sizeDelta_{100, 100};
    bool applying_ = false;
};

}  // namespace tamsolo

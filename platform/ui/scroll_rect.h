#pragma once

#include <glm/vec2.hpp>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect.h"

namespace tamsolo {

class RectTransform;

/// A view that a child drags its content through, horizontally and/or vertically. Released, the content
/// keeps moving and slows down (inertia; decelerationRate is the share of speed left after a second);
/// pulled past an end it follows the finger less and less and springs back within about `elasticity`
/// seconds (Elastic), or stops at the end (Clamped). A touch stops a moving content. A press on a button
/// inside that turns into a drag scrolls and does not click the button.
class ScrollRect : public Component, public PointerHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };
    static void describe(Type<ScrollRect>& t);

    Ref<RectTransform> content;
    /// The visible area; empty means this object's own rectangle.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    /// Runs in the frame the content moved.
    Event onValueChanged;

    glm::vec2 velocity() const { return velocity_; }
    void SetVelocity(glm::vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {0, 0}; }
    bool dragging() const { return dragging_; }

    /// 0..1 along each axis: 0 shows the content's left (bottom) end, 1 its right (top) end.
    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 value);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedAxis(value, 0); }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedAxis(value, 1); }

    /// Moves the content (at once, within its ends) so that `screenRect` (pixels from the bottom left, a
    /// part of the content) lies inside the view, with a margin where there is room; a keyboard's focus
    /// scrolls to what it lands on.
    void ScrollToShow(const Rect& screenRect);

    unsigned HandledPointerEvents() const override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

    /// How far the content lies past the view's ends if moved by `delta` (view-local units); zero inside.
    glm::vec2 CalculateOffset(glm::vec2 delta) const;

private:
    RectTransform* viewRect() const;
    /// The view's and content's rectangles in the view's local space.
    void Bounds(Rect& view, Rect& contentBounds) const;
    glm::vec2 ScreenToView(glm::vec2 screen) const;
    void SetContentPosition(glm::vec2 position);
    void SetNormalizedAxis(float value, int axis);

    glm::vec2 velocity_{0, 0};
    bool dragging_ = false;
    glm::vec2 pointerStart_{0, 0};
    glm::vec2 contentStart_{0, 0};
    glm::vec2 previousPosition_{0, 0};
    bool hasPrevious_ = false;
};

}  // namespace tamsolo

/*
 * Keeps a number within a range and mirrors it in the anchors of a fill and a handle. Pointer
 * input becomes a 0..1 share of the track in UpdateDrag(), goes through SetNormalizedValue() and
 * SetValue(), and ends in Set(), which clamps, stores, draws and then announces it. The range
 * setters and SetValueWithoutNotify() use the same Set() silently.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace tamsolo {

void Slider::describe(Type<Slider>& t) {
    t.inherits<Selectable>()
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .property("direction", &Slider::direction, &Slider::SetDirection)
        .property("minValue", &Slider::minValue, &Slider::SetMinValue)
        .property("maxValue", &Slider::maxValue, &Slider::SetMaxValue)
        .property("wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers)
        .property("value", &Slider::value, &Slider::SetValueWithoutNotify)
        .field("onValueChanged", &Slider::onValueChanged)
        .method<&Slider::SetValue>("SetValue");
}

float Slider::Clamp(float v) const {
    // The ends are sorted first because std::clamp is undefined when the low bound exceeds the
    // high one, and minValue may be the larger.
    v = std::clamp(v, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    v = Clamp(v);
    // Compared after clamping, so dragging on past an end does not notify again.
    if (v == value_) return;
    value_ = v;
    // Drawn before the event runs, so a listener finds both value() and the visuals up to date.
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::SetDirection(Direction value) {
    direction_ = value;
    UpdateVisuals();
}

void Slider::SetMinValue(float value) {
    minValue_ = value;
    Set(value_, false);
    // Set() returns early when the value itself stays, yet its share of the range may have moved:
    // 5 is at 0.5 in 0..10 but at 0.25 in 0..20.
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    maxValue_ = value;
    Set(value_, false);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
    wholeNumbers_ = value;
    Set(value_, false);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero, so it counts as the start. A range with minValue above
    // maxValue works: 8 between 10 and 0 gives -2 / -10 = 0.2.
    if (maxValue_ == minValue_) return 0;
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value) {
    SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(value, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() {
    const int a = axis();
    // The anchor position along the axis, mirrored when reversed. At a share of 0.25, RightToLeft
    // gives 0.75, so the fill spans 0.75..1 and the handle sits at 0.75. A Filled image gets the
    // unmirrored 0.25 instead.
    const float n = reversed() ? 1 - normalizedValue() : normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        Image* image = fill->gameObject() ? fill->gameObject()->GetComponent<Image>() : nullptr;
        if (image && image->type() == Image::ImageType::Filled) {
            image->SetFillAmount(normalizedValue());
        } else {
            glm::vec2 lo{0, 0}, hi{1, 1};
            if (reversed())
                lo[a] = n;
            else
                hi[a] = n;
            fill->SetAnchorMin(lo);
            fill->SetAnchorMax(hi);
        }
    }
    if (RectTransform* handle = handleRect.get()) {
        glm::vec2 lo{0, 0}, hi{1, 1};
        lo[a] = hi[a] = n;
        handle->SetAnchorMin(lo);
        handle->SetAnchorMax(hi);
    }
}

unsigned Slider::HandledPointerEvents() const {
    return Selectable::HandledPointerEvents() | kInitializePotentialDrag | kDrag;
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (!IsInteractable()) return;
    // Cleared on each press, or the offset of an earlier grab would shift a jump to a new place on
    // the track.
    grabOffset_ = {0, 0};
    RectTransform* handle = handleRect.get();
    if (handle) {
        glm::vec2 local(handle->worldToLocalMatrix() * glm::vec4(data.position, 0, 1));
        Rect r = handle->rect();
        if (r.Contains(local)) {
            // Grabbing the handle off its centre must not make it jump.
            grabOffset_ = local - r.center();
            return;
        }
    }
    UpdateDrag(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
    data.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& data) {
    // Asked again on each move, since the slider may be turned off in the middle of a drag.
    if (IsInteractable()) UpdateDrag(data);
}

void Slider::UpdateDrag(const PointerEventData& data) {
    RectTransform* handle = handleRect.get();
    RectTransform* fill = fillRect.get();
    RectTransform* track = nullptr;
    // The handle's parent comes first because the handle's anchors are fractions of that
    // rectangle, so the pointer is measured against the same one. The fill's parent and the
    // slider's own rectangle are fallbacks.
    if (handle && handle->parent()) track = ComponentCast<RectTransform>(handle->parent());
    if (!track && fill && fill->parent()) track = ComponentCast<RectTransform>(fill->parent());
    if (!track) track = RectTransform::Of(gameObject());
    if (!track) return;
    const int a = axis();
    const Rect r = track->rect();
    if (r.size()[a] <= 0) return;
    glm::vec2 local(track->worldToLocalMatrix() * glm::vec4(data.position, 0, 1));
    // With a track from -100 to 100, a pointer at 30 and a grab offset of 5, this is (30 - 5 +
    // 100) / 200 = 0.625, or 0.375 once reversed.
    float n = std::clamp((local[a] - grabOffset_[a] - r.min()[a]) / r.size()[a], 0.0f, 1.0f);
    SetNormalizedValue(reversed() ? 1 - n : n);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // fillRect and handleRect are plain fields, so assigning them moves nothing; this brings them
    // in line with the value.
    UpdateVisuals();
}

}  // namespace tamsolo

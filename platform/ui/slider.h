#pragma once

#include <glm/vec2.hpp>

#include "platform/engine/event.h"
#include "platform/ui/selectable.h"

namespace tamsolo {

class RectTransform;

/// A value between minValue and maxValue set by dragging a handle along a track. The drag starts at the
/// first move (no threshold); pressing the track away from the handle jumps there. The fill's anchors (or
/// its fillAmount, when the fill is a Filled image) and the handle's anchors follow the value: along the
/// slider's axis the handle's anchors sit at the value, across it they span the track, so a handle's
/// sizeDelta is its length along the axis and 0 across. onValueChanged runs only when the value really
/// changes, with the new value.
class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    static void describe(Type<Slider>& t);

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    EventOf<float> onValueChanged;

    Direction direction() const { return direction_; }
    void SetDirection(Direction value);
    float minValue() const { return minValue_; }
    void SetMinValue(float value);
    float maxValue() const { return maxValue_; }
    void SetMaxValue(float value);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool value);
    float value() const { return value_; }
    /// Clamps (and rounds, with wholeNumbers), then runs onValueChanged when the value changed.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    /// 0..1 between the ends.
    float normalizedValue() const;
    void SetNormalizedValue(float value);

    unsigned HandledPointerEvents() const override;
    void OnPointerDown(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

    void OnEnable() override;

private:
    void Set(float value, bool notify);
    float Clamp(float value) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& data);
    int axis() const {
        return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
    }
    bool reversed() const {
        return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    }

    Direction direction_ = Direction::LeftToRight;
    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
    glm::vec2 grabOffset_{0, 0};
};

}  // namespace tamsolo

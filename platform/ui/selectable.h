#pragma once

#include "platform/engine/component.h"
#include "platform/ui/color_block.h"
#include "platform/ui/pointer_handler.h"

namespace tamsolo {

class Graphic;

/// Base of the elements a child presses (Button, Slider, InputField): whether it responds, and the colour
/// tint of its target graphic for its state. Pressed is shown while a pointer that pressed it is held over
/// it; highlighted while a pointer (the mouse) is over it; disabled while it is not interactable. Tints
/// change at once.
class Selectable : public Component, public PointerHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };
    static void describe(Type<Selectable>& t);

    /// The graphic that is tinted; by default the first graphic on the same object.
    Ref<Graphic> targetGraphic;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& value);
    State currentState() const;
    bool isPointerDown() const { return pointerDown_; }
    bool isPointerInside() const { return pointerInside_; }
    /// Interactable and active and enabled.
    bool IsInteractable() const;

    unsigned HandledPointerEvents() const override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    void UpdateTint();

private:
    bool interactable_ = true;
    ColorBlock colors_;
    bool pointerDown_ = false;
    bool pointerInside_ = false;
};

}  // namespace tamsolo

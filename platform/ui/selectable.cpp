/*
 * Turns pointer events and the interactable flag into one of four states and tints the target
 * graphic to match. Enter and exit set one flag, down and up the other, and currentState() derives
 * the state from them on demand, so no state is stored. Code that changes a flag or the colours
 * has to call UpdateTint() afterwards, or the graphic keeps its old tint.
 */
#include "platform/ui/selectable.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/world.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace tamsolo {

void Selectable::describe(Type<Selectable>& t) {
    t.field("targetGraphic", &Selectable::targetGraphic)
        .property("interactable", &Selectable::interactable, &Selectable::SetInteractable)
        .property("colors", &Selectable::colors, &Selectable::SetColors);
}

void Selectable::SetInteractable(bool value) {
    if (value == interactable_) return;
    interactable_ = value;
    // Drops a press in progress, so turning the element back on under a held pointer shows
    // Highlighted, not Pressed.
    if (!value) pointerDown_ = false;
    UpdateTint();
}

void Selectable::SetColors(const ColorBlock& value) {
    colors_ = value;
    UpdateTint();
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled();
}

// The order of the tests decides: Disabled wins over the rest, and a press dragged outside shows
// Normal but Pressed again on return, as pointerDown_ stays set.
Selectable::State Selectable::currentState() const {
    if (!interactable_) return State::Disabled;
    if (pointerDown_ && pointerInside_) return State::Pressed;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

void Selectable::UpdateTint() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    Color c = colors_.normalColor;
    switch (currentState()) {
        case State::Normal:
            break;
        case State::Highlighted:
            c = colors_.highlightedColor;
            break;
        case State::Pressed:
            c = colors_.pressedColor;
            break;
        case State::Disabled:
            c = colors_.disabledColor;
            break;
    }
    const float m = colors_.colorMultiplier;
    // Each channel is capped at 1, alpha included: 0.8 with a multiplier of 1.5 gives 1.2, which
    // becomes 1.
    g->SetTint(
        {std::min(1.0f, c.r * m), std::min(1.0f, c.g * m), std::min(1.0f, c.b * m), std::min(1.0f, c.a * m)});
}

unsigned Selectable::HandledPointerEvents() const {
    return kPointerEnter | kPointerExit | kPointerDown | kPointerUp;
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    UpdateTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    UpdateTint();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pointerDown_ = true;
    UpdateTint();
}

// Clears the press without asking IsInteractable(), so a release counts even if the element was
// turned off meanwhile.
void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    UpdateTint();
}

void Selectable::Awake() {
    if (!gameObject()) return;
    RectTransform::Ensure(*gameObject());
    if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    // The graphic may have been added after this component.
    if (!targetGraphic && gameObject()) targetGraphic = gameObject()->GetComponent<Graphic>();
    UpdateTint();
}

void Selectable::OnDisable() {
    // Without this, an element enabled again later would still show the hover or press it had when
    // it went off.
    pointerDown_ = false;
    pointerInside_ = false;
    UpdateTint();
}

}  // namespace tamsolo

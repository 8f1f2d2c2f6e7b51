/*
 * Puts a pointer click and a direct Press through the same interactable check before onClick runs,
 * and adds clicks to the events the base takes.
 */
#include "platform/ui/button.h"
#include "platform/engine/reflection.h"

namespace tamsolo {

void Button::describe(Type<Button>& t) {
    t.inherits<Selectable>().field("onClick", &Button::onClick).method<&Button::Press>("Press");
}

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

unsigned Button::HandledPointerEvents() const {
    return Selectable::HandledPointerEvents() | kPointerClick;
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

}  // namespace tamsolo

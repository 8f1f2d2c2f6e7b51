#pragma once

#include "platform/engine/event.h"
#include "platform/ui/selectable.h"

namespace tamsolo {

/// A pressable element: a click (down and up on it, no drag in between) while interactable runs onClick,
/// its authored calls first, then the listeners added at run time.
class Button : public Selectable {
public:
    static void describe(Type<Button>& t);

    Event onClick;

    /// Runs onClick as a click would (when interactable and active).
    void Press();

    unsigned HandledPointerEvents() const override;
    void OnPointerClick(PointerEventData& data) override;
};

}  // namespace tamsolo

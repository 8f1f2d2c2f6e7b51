/*
 * Registers onPress with reflection, so the event can be reached by name.
 */
#include "platform/ui/focus_target.h"

#include "platform/engine/reflection.h"

namespace tamsolo {

void FocusTarget::describe(Type<FocusTarget>& t) {
    t.field("onPress", &FocusTarget::onPress);
}

}  // namespace tamsolo

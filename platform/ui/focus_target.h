#pragma once

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace tamsolo {

/// Something the keys' focus can land on and press that a pointer uses otherwise (a figure traced by a
/// finger): it takes no touches itself, and a key's press runs onPress.
class FocusTarget : public Component {
public:
    static void describe(Type<FocusTarget>& t);

    Event onPress;
};

}  // namespace tamsolo

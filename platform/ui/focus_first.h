#pragma once

#include "platform/engine/component.h"

namespace tamsolo {

/// Marks a screen's main thing: where the keys' focus starts when the screen shows (the consent's arrow
/// rather than the bigger privacy button beside it). Without one the focus starts on the largest target.
class FocusFirst : public Component {
public:
    static void describe(Type<FocusFirst>&) {}
};

}  // namespace tamsolo

#pragma once

#include "platform/engine/component.h"

namespace tamsolo {

/// Keeps the keys' focus off a pressable thing that a child should only ever press on purpose (an ad).
class FocusSkip : public Component {
public:
    static void describe(Type<FocusSkip>&) {}
};

}  // namespace tamsolo

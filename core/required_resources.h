#pragma once

#include "platform/engine/type_info.h"

namespace tamsolo {

/// What unlocking one activity costs: two sticker kinds and how many of each.
struct RequiredResources {
    static void describe(Type<RequiredResources>& t);

    int resource1TypeVal = 0;
    int required1Quantity = 1;
    int resource2TypeVal = 0;
    int required2Quantity = 1;
};

}  // namespace tamsolo

#pragma once

#include "platform/engine/reflection.h"

namespace tamsolo {

/// What unlocking one activity costs: two sticker kinds and how many of each.
struct RequiredResources {
    static void describe(Type<RequiredResources>& t) {
        t.field("resource1TypeVal", &RequiredResources::resource1TypeVal)
            .field("required1Quantity", &RequiredResources::required1Quantity)
            .field("resource2TypeVal", &RequiredResources::resource2TypeVal)
            .field("required2Quantity", &RequiredResources::required2Quantity);
    }

    int resource1TypeVal = 0;
    int required1Quantity = 1;
    int resource2TypeVal = 0;
    int required2Quantity = 1;
};

}  // namespace tamsolo

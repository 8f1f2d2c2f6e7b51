#pragma once

#include "platform/engine/type_info.h"

namespace tamsolo {

/// Padding inside a layout group's rectangle, in canvas units.
struct RectOffset {
    static void describe(Type<RectOffset>& t);

    float left = 0, right = 0, top = 0, bottom = 0;

    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

}  // namespace tamsolo

#pragma once

#include "platform/engine/color.h"
#include "platform/engine/type_info.h"

namespace tamsolo {

/// The tints of a selectable's states, multiplied by colorMultiplier and applied to its target graphic.
struct ColorBlock {
    static void describe(Type<ColorBlock>& t);

    Color normalColor = Color::White();
    Color highlightedColor = Color::FromBytes(245, 245, 245);
    Color pressedColor = Color::FromBytes(200, 200, 200);
    // The same grey as the pressed tint, but at alpha 128 of 255, about half opaque.
    Color disabledColor = Color::FromBytes(200, 200, 200, 128);
    float colorMultiplier = 1;

    // A difference in one tint or in the multiplier is enough to make two blocks unequal.
    friend bool operator==(const ColorBlock&, const ColorBlock&) = default;
};

}  // namespace tamsolo

#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/render/render_system.h"

namespace tamsolo::test {

/// Whether the frame on screen (drawn only where it changed) is the one a whole redraw of the same
/// world gives, pixel for pixel; on a difference, how many pixels and the first one.
inline ::testing::AssertionResult SameAsFullRedraw(RenderSystem& system) {
    const PixelBuffer damaged = system.renderer().ReadPixels();
    system.SetDamageDrawing(false);
    system.RenderNow();
    const PixelBuffer full = system.renderer().ReadPixels();
    system.SetDamageDrawing(true);
    if (damaged.width != full.width || damaged.height != full.height)
        return ::testing::AssertionFailure() << "the frames differ in size";
    size_t differing = 0, first = 0;
    for (size_t i = 0; i < full.rgba.size(); i += 4) {
        if (std::equal(&full.rgba[i], &full.rgba[i] + 4, &damaged.rgba[i])) continue;
        if (differing++ == 0) first = i / 4;
    }
    if (differing == 0) return ::testing::AssertionSuccess();
    auto bytes = [first](const PixelBuffer& p) {
        const uint8_t* b = &p.rgba[first * 4];
        char text[32];
        std::snprintf(text, sizeof text, "%d,%d,%d,%d", b[0], b[1], b[2], b[3]);
        return std::string(text);
    };
    return ::testing::AssertionFailure()
           << differing << " pixels differ from a whole redraw, the first at "
           << first % static_cast<size_t>(full.width) << "," << first / static_cast<size_t>(full.width)
           << ": " << bytes(damaged) << " instead of " << bytes(full);
}

}  // namespace tamsolo::test

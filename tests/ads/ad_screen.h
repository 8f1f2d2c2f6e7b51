#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/color.h"
#include "platform/ui/ui_test_host.h"
#include "tests/support/color_near.h"

namespace tamsolo::test {

/// The house ads drawn on a half-size screen: every design point still has its pixel, at a quarter of the
/// drawing.
inline std::unique_ptr<UiTestHost> MakeAdScreen() {
    UiTestHost::Options options;
    options.width = 960;
    options.height = 540;
    return std::make_unique<UiTestHost>(options);
}

/// Whether a drawn pixel is the colour #rrggbb, allowing for the blending of a scaled-down card.
inline ::testing::AssertionResult PixelIs(Color drawn, uint32_t rgb) {
    const auto byte = [rgb](int shift) { return static_cast<uint8_t>(rgb >> shift & 0xFF); };
    return ColorNear(drawn, Color::FromBytes(byte(16), byte(8), byte(0)), 12.0f / 255);
}

}  // namespace tamsolo::test

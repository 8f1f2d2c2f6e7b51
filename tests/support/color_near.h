/*
 * Treats two colours as equal when all four channels, alpha included, are close enough, and
 * otherwise gives gtest a failure that prints both in full.
 */
#pragma once

#include <gtest/gtest.h>

#include "platform/engine/color.h"

namespace tamsolo::test {

/// Colours compared channel by channel within `tolerance` (three steps of 255 by default: drawing rounds).
inline ::testing::AssertionResult ColorNear(const Color& actual, const Color& expected,
                                            float tolerance = 3.0f / 255) {
    // The comparison is strict, so a difference equal to the tolerance passes. The default is
    // about 0.0118: 0.50 against 0.51 passes, against 0.52 fails.
    auto off = [&](float a, float b) { return a - b > tolerance || b - a > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a)) {
        return ::testing::AssertionFailure() << "got (" << actual.r << ", " << actual.g << ", " << actual.b
                                             << ", " << actual.a << ") want (" << expected.r << ", "
                                             << expected.g << ", " << expected.b << ", " << expected.a << ")";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace tamsolo::test

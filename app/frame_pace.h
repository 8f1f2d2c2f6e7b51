#pragma once

#include <optional>

namespace tamsolo {

/// What the frame loop knows when it decides how long to wait before the next frame.
struct FramePace {
    int refreshRate = 60;               ///< the display's, 0 when unknown
    std::optional<float> fixedStep;     ///< the step of a fixed-step clock, if the world runs on one
    bool still = false;                 ///< the last frame drew nothing
    double secondsUntilNextTimer = 0;   ///< the world's next timer
    float maximumDeltaTime = 1.0f / 3;  ///< the longest step the world takes
};

/// Seconds from one frame's start to the next's. A still screen waits for its next timer, up to a little
/// less than the world's longest step; a fixed-step clock is paced at its step, so a scripted run in a
/// window lasts as long as its waits.
double FrameSeconds(const FramePace& pace);

}  // namespace tamsolo

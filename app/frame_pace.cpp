#include "app/frame_pace.h"

#include <algorithm>

namespace tamsolo {

double FrameSeconds(const FramePace& pace) {
    // Each frame of a fixed-step clock advances the world by its step whatever the wall clock did: a
    // longer wait would only stretch the run.
    if (pace.fixedStep) return *pace.fixedStep;
    const double frame = 1.0 / (pace.refreshRate > 0 ? pace.refreshRate : 60);
    if (!pace.still) return frame;
    const double longest = std::max(frame, 0.9 * pace.maximumDeltaTime);
    return std::clamp(pace.secondsUntilNextTimer, frame, longest);
}

}  // namespace tamsolo

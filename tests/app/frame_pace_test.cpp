#include "app/frame_pace.h"

#include <gtest/gtest.h>

namespace tamsolo {
namespace {

TEST(FramePaceTest, WaitsAFrameWhileDrawingAndTheNextTimerWhenStill) {
    struct Case {
        const char* what;
        FramePace pace;
        double seconds;
    };
    const Case cases[] = {
        {"drawing at 60 Hz", {60, {}, false, 5, 1.0f / 3}, 1.0 / 60},
        {"drawing at 30 Hz", {30, {}, false, 5, 1.0f / 3}, 1.0 / 30},
        {"an unknown refresh rate counts as 60 Hz", {0, {}, false, 5, 1.0f / 3}, 1.0 / 60},
        {"still: waits for the next timer", {60, {}, true, 0.1, 1.0f / 3}, 0.1},
        {"still: never less than a frame", {60, {}, true, 0.001, 1.0f / 3}, 1.0 / 60},
        {"still: at most a little less than the longest step", {60, {}, true, 5, 1.0f / 3}, 0.3},
        // A fixed step is the pace whatever the screen does; a longer wait made scripted runs last many
        // times their waits.
        {"fixed step, drawing", {60, 1.0f / 60, false, 5, 1.0f / 3}, 1.0f / 60},
        {"fixed step, still", {60, 1.0f / 60, true, 5, 1.0f / 3}, 1.0f / 60},
        {"fixed step on a 30 Hz display", {30, 1.0f / 60, true, 5, 1.0f / 3}, 1.0f / 60},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(FrameSeconds(c.pace), c.seconds, 1e-6) << c.what;
}

}  // namespace
}  // namespace tamsolo

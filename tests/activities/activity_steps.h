#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/engine/transform.h"
#include "platform/ui/image.h"
#include "tests/support/app_context.h"
#include "tests/support/catalogue.h"

namespace tamsolo::test {

/// A suite on the app booted into the main scene with its activity runner (BootToMain): a returning
/// player, offline, on a screen of `screen` pixels, with the house ad network on `ads`.
class ActivityTest : public ::testing::Test {
protected:
    explicit ActivityTest(glm::ivec2 screen = {1920, 1080}, HouseAdSettings ads = {})
        : ctx({.prefix = "tamsolo-activities",
               .screen = screen,
               .returningPlayer = true,
               .online = false,
               .ads = ads}) {}
    void SetUp() override { ctx.BootToMain(); }
    /// Whether a praise line has played since the play log was last cleared.
    bool Praised() {
        const auto& plays = ctx.audio().PlayLog();
        return std::any_of(plays.begin(), plays.end(),
                           [](const auto& r) { return r.clip.rfind("Audio/Voice/Praise/", 0) == 0; });
    }
    AppContext ctx;
};

/// Activity screens with nothing in front of them, so that taps reach the activity: the runner asks for
/// a full-screen ad at every start (here the network never fills) and offers the cross-promotion popup
/// at some starts of a session (StartUncovered starts each activity as the session's first).
inline GameObject* StartUncovered(AppContext& ctx, const std::string& path) {
    if (GameManager* gm = Toolbox::GameManager()) gm->sessionActivityStarts = 0;
    return ctx.StartActivity(path);
}
class UncoveredActivityTest : public ActivityTest {
protected:
    explicit UncoveredActivityTest(glm::ivec2 screen = {1920, 1080})
        : ActivityTest(screen, {.fillRate = 0}) {}
};

}  // namespace tamsolo::test

#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/engine/transform.h"
#include "platform/ui/image.h"
#include "tests/support/app_context.h"
#include "tests/support/catalogue.h"

namespace tamsolo::test {

/// The activities' tests: a returning player, offline, on a screen of `screen` pixels.
inline AppContext::Options ActivityOptions(glm::ivec2 screen = {1920, 1080}) {
    return {.prefix = "tamsolo-activities", .screen = screen, .returningPlayer = true, .online = false};
}

/// A suite on the app booted into the main scene with its activity runner (BootToMain); a suite of
/// another screen size passes it in.
class ActivityTest : public ::testing::Test {
protected:
    explicit ActivityTest(glm::ivec2 screen = {1920, 1080}) : ActivityTest(ActivityOptions(screen)) {}
    /// For a suite on other options of the same boot.
    explicit ActivityTest(AppContext::Options options) : ctx(std::move(options)) {}
    void SetUp() override { ctx.BootToMain(); }
    AppContext ctx;
};

/// Activity screens with nothing in front of them, so that taps reach the activity: the runner asks for
/// a full-screen ad at every start (here the network never fills) and offers the cross-promotion popup
/// at some starts of a session (StartUncovered starts each activity as the session's first).
inline AppContext::Options UncoveredOptions(glm::ivec2 screen = {1920, 1080}) {
    AppContext::Options options = ActivityOptions(screen);
    options.ads.fillRate = 0;
    return options;
}
inline GameObject* StartUncovered(AppContext& ctx, const std::string& path) {
    if (GameManager* gm = Toolbox::GameManager()) gm->sessionActivityStarts = 0;
    return ctx.StartActivity(path);
}
class UncoveredActivityTest : public ActivityTest {
protected:
    explicit UncoveredActivityTest(glm::ivec2 screen = {1920, 1080})
        : ActivityTest(UncoveredOptions(screen)) {}
};

}  // namespace tamsolo::test

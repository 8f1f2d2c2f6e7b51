#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/hud_event_listner.h"
#include "core/level_progress.h"
#include "tests/support/app_context.h"

namespace tamsolo::test {

/// The real app object and the real kids-world scene on the real assets, headless: a returning player
/// booted into the main menu (BootToMain); a test then opens the kids world directly.
class KidsWorldTest : public ::testing::Test {
protected:
    void SetUp() override { ctx.BootToMain(); }
    AppContext ctx{{.prefix = "tamsolo-kidsworld", .returningPlayer = true}};
};

/// Loads the kids world and runs its first frame.
inline void OpenKidsWorld(AppContext& ctx) {
    ctx.LoadScene(2);
    ctx.Frames();
}
/// Opens the kids world and starts level `n` (1-based) from its button.
inline void StartLevel(AppContext& ctx, int n) {
    OpenKidsWorld(ctx);
    const int week = (n - 1) / 3 + 1;
    for (int w = 1; w < week; ++w)
        ctx.Click("LevelSelect/Forward");
    ctx.Click("LevelSelect/Weeks/Week" + std::to_string(week) + "/Level" + std::to_string(n));
}

}  // namespace tamsolo::test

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
/// The map's levels, six to a page.
constexpr int kLevels = 12;
constexpr int kLevelsPerPage = 6;
inline int PageOf(int n) {
    return (n - 1) / kLevelsPerPage + 1;
}
/// The path of level `n`'s button on the map.
inline std::string LevelButton(int n) {
    return "LevelSelect/Weeks/Week" + std::to_string(PageOf(n)) + "/Level" + std::to_string(n);
}

/// Opens the kids world and starts level `n` (1-based) from its button.
inline void StartLevel(AppContext& ctx, int n) {
    OpenKidsWorld(ctx);
    const int week = PageOf(n);
    for (int w = 1; w < week; ++w)
        ctx.Click("LevelSelect/Forward");
    ctx.Click(LevelButton(n));
}

}  // namespace tamsolo::test

#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "audio/sound_manager.h"
#include "core/game_manager.h"
#include "core/gameplay_script.h"
#include "core/hud_event_listner.h"
#include "core/level_progress.h"
#include "core/toolbox.h"
#include "persistence/db.h"
#include "persistence/record/save_file.h"
#include "platform/engine/world.h"
#include "tests/support/app_harness.h"
#include "tests/support/test_context.h"

namespace tamsolo::test {

/// The real app object and the real kids-world scene on the real assets, headless. The boot scene runs
/// as for a returning player up to the main menu; the kids world is then loaded directly and first run.
/// `ctx` drives it.
class KidsWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppHarness::Options options;
        options.prefix = "tamsolo-kidsworld";
        harness = std::make_unique<AppHarness>(options);
        host = harness->host.get();
        ctx.Bind(*host);
        ASSERT_TRUE(harness->WriteReturningPlayer());
        ASSERT_TRUE(host->host().LoadScene(0));
        ASSERT_TRUE(ctx.WaitUntil([] { return World::Current().activeScene().buildIndex == 1; }, 5.0f));
        // The greeting is cut short, so that each test's lines speak at once.
        Toolbox::Soundmanager()->StopVoiceover();
        HUDEventListner::runCar = false;
        HUDEventListner::steerCar = 0;
    }
    void TearDown() override {
        HUDEventListner::runCar = false;
        HUDEventListner::steerCar = 0;
        harness.reset();
    }

    void OpenKidsWorld() {
        ASSERT_TRUE(host->host().LoadScene(2));
        ctx.Frames();
    }
    /// Opens the kids world and starts level `n` (1-based) from its button.
    void StartLevel(int n) {
        OpenKidsWorld();
        const int week = (n - 1) / 3 + 1;
        for (int w = 1; w < week; ++w)
            ctx.Click("LevelSelect/Forward");
        ctx.Click("LevelSelect/Weeks/Week" + std::to_string(week) + "/Level" + std::to_string(n));
    }
    void Seconds(float s) { ctx.WaitSeconds(s); }

    GameObject* Find(std::string_view path) { return host->Find(path); }
    int CountRoots(std::string_view name) {
        int n = 0;
        for (const auto& root : World::Current().activeScene().roots())
            n += root->name == name && !root->IsDestroyPending();
        return n;
    }
    Prefs& prefs() { return Toolbox::DB()->prefs; }
    Prefs SavedRecord() {
        LoadResult opened = SaveFile::Load(harness->dir / "file");
        EXPECT_TRUE(opened) << opened.error;
        return opened ? *opened.prefs : Prefs();
    }
    bool Heard(std::string_view clip) {
        for (const auto& r : harness->audio.PlayLog())
            if (r.clip == clip) return true;
        return false;
    }

    std::unique_ptr<AppHarness> harness;
    TestContext ctx;
    UiTestHost* host = nullptr;
};

}  // namespace tamsolo::test

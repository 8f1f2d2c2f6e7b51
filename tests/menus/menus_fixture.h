#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/register_all.h"
#include "audio/sound_manager.h"
#include "core/game_manager.h"
#include "core/gameplay_script.h"
#include "core/toolbox.h"
#include "menus/main_menu_button_listner.h"
#include "menus/main_menu_event_listner.h"
#include "menus/register_types.h"
#include "menus/sub_menu_event_listner.h"
#include "persistence/db.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_device.h"
#include "platform/engine/resources.h"
#include "platform/services/application.h"
#include "platform/services/data_folder.h"
#include "platform/services/key_value_store.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_test_host.h"
#include "tests/support/app_harness.h"
#include "tests/support/test_context.h"

namespace tamsolo::test {

/// The real app object and the real main scene on the real assets, headless: a temporary data folder,
/// the null audio device, links handed to a recording opener instead of a browser.
///
/// The app starts as on a first start (the consent popup waits in the boot scene, so nothing loads the
/// main scene behind the test's back); LoadMain() then builds the main scene at once, with every Awake
/// run and every Start still to come, so a test can change the menu's settings before it builds.
class MenusTest : public ::testing::Test {
protected:
    MenusTest() : harness(std::make_unique<AppHarness>(Options())), ctx(*harness->host) {}
    static AppHarness::Options Options() {
        AppHarness::Options options;
        options.prefix = "tamsolo-menus";
        return options;
    }
    void SetUp() override {
        dir = harness->dir;
        host = harness->host.get();
        RegisterMenusTypes();
        const auto opener = dir / "opener.sh";
        std::ofstream(opener) << "#!/bin/sh\necho \"$1\" >> \"" << (dir / "opened").string() << "\"\n";
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        Application::SetOpener(opener.string());
        ASSERT_TRUE(host->host().LoadScene(0));
        ctx.Frames();
        // The greeting is cut short, so that each test's lines speak at once (ConsentTest keeps it).
        if (quietStart) sound()->StopVoiceover();
    }
    void TearDown() override { harness.reset(); }
    bool quietStart = true;

    /// Builds the main scene now; its Starts run with the next frame. The tips of the sub-menus count as
    /// seen unless `tips` says otherwise, so a test meets the sub-menu itself.
    void LoadMain(bool tips = false) {
        ASSERT_TRUE(host->host().LoadScene(1));
        if (tips) return;
        for (const std::string& kind : subMenu()->tutorialKinds)
            KeyValueStore::SetInt(SubMenuEventListner::TutorialKey(kind), 1);
    }
    /// The main scene, built and first run.
    void StartMain() {
        LoadMain();
        ctx.Frames();
    }

    Prefs& prefs() { return Toolbox::DB()->prefs; }
    GameObject* Find(std::string_view path) { return host->Find(path); }
    MainMenuEventListner* menu() { return Find("MainMenu")->GetComponent<MainMenuEventListner>(); }
    SubMenuEventListner* subMenu() {
        return Find("SubMenu")->GetComponentInChildren<SubMenuEventListner>(true);
    }
    SoundManager* sound() { return Toolbox::Soundmanager(); }
    /// A design point on the parental gate's swipe track, `fraction` of the way from the handle's start
    /// to its end.
    glm::vec2 GateTrackPoint(float fraction) {
        GameObject* area = Find("ParentCheck(Clone)/Panel/Swipe/HandleArea");
        const Rect r = dynamic_cast<RectTransform*>(area->transform())->WorldRect();
        const glm::vec2 screen{r.x + r.width * fraction, r.y + r.height / 2};
        return {screen.x, 1080 - screen.y};  // the screen is the design size: only y is flipped
    }
    /// Slides the gate's handle all the way, as a grown-up would.
    void PassGate() {
        ASSERT_EQ(CountRoots("ParentCheck(Clone)"), 1);
        ctx.Drag({GateTrackPoint(0), GateTrackPoint(0.5f), GateTrackPoint(1.05f)}, 0.5f);
    }

    /// The links handed to the opener so far (it runs on its own, so wait a little for `count`).
    std::vector<std::string> Opened(size_t count = 0) {
        std::vector<std::string> links;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        do {
            links.clear();
            std::ifstream in(dir / "opened");
            for (std::string line; std::getline(in, line);)
                links.push_back(line);
            if (links.size() >= count) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } while (std::chrono::steady_clock::now() < giveUp);
        return links;
    }

    /// Stands in for the activity template at `path`, so a press can be seen to start "its" activity.
    static void ProbeActivity(const std::string& path) {
        Resources::Add<Template>(path, Template::FromObject(std::make_unique<GameObject>("Probe")));
    }
    /// The main-menu cell of `row` (0..2) in column `column`.
    static std::string CellPath(int column, int row) {
        return "MainMenu/Scroll/Viewport/Content/Column(Clone)[" + std::to_string(column) + "]/Cell" +
               std::to_string(row);
    }
    /// Objects at the scene's top level with this name.
    int CountRoots(std::string_view name) {
        int n = 0;
        for (const auto& root : host->world().activeScene().roots())
            n += root->name == name && !root->IsDestroyPending();
        return n;
    }

    std::unique_ptr<AppHarness> harness;
    TestContext ctx;
    std::filesystem::path dir;
    UiTestHost* host = nullptr;
};

}  // namespace tamsolo::test

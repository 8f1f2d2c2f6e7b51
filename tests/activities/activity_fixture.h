#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "activities/register_types.h"
#include "app/register_all.h"
#include "audio/sound_manager.h"
#include "core/activity_completion.h"
#include "core/game_manager.h"
#include "core/gameplay_script.h"
#include "core/toolbox.h"
#include "menus/register_types.h"
#include "persistence/db.h"
#include "persistence/record/save_file.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_device.h"
#include "platform/engine/resources.h"
#include "platform/engine/template.h"
#include "platform/engine/transform.h"
#include "platform/services/data_folder.h"
#include "platform/services/key_value_store.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_test_host.h"
#include "tests/support/app_harness.h"
#include "tests/support/test_context.h"

namespace tamsolo::test {

inline Json Catalogue() {
    std::ifstream in(std::filesystem::path(TAMSOLO_ASSET_DIR) / "Content" / "catalogue.json");
    return Json::parse(in);
}

/// The real app on the real assets, headless, in the main scene with its activity runner: a temporary
/// data folder, a null audio device, the screen size of `ScreenSize()`; `ctx` drives it.
class ActivityTest : public ::testing::Test {
protected:
    virtual glm::ivec2 ScreenSize() const { return {1920, 1080}; }
    virtual HouseAdSettings Ads() const { return {}; }

    void SetUp() override {
        AppHarness::Options options;
        options.prefix = "tamsolo-activities";
        options.width = ScreenSize().x;
        options.height = ScreenSize().y;
        options.ads = Ads();
        harness = std::make_unique<AppHarness>(options);
        dir = harness->dir;
        host = harness->host.get();
        ctx.Bind(*host);
        RegisterMenusTypes();
        RegisterActivitiesTypes();
        GameManager::Reachability() = [] { return false; };
        ASSERT_TRUE(harness->WriteReturningPlayer());
        ASSERT_TRUE(host->host().LoadScene(0));
        ctx.WaitSeconds(1.5f);
        ASSERT_EQ(host->world().activeScene().name, "Main");
        runner = Toolbox::GameplayScript();
        sound = Toolbox::Soundmanager();
        ASSERT_TRUE(runner && sound);
        // The greeting is cut short, so that each activity's title speaks at once.
        sound->StopVoiceover();
    }

    void TearDown() override { harness.reset(); }

    /// Starts the activity through the runner, as a sub-menu button does, and runs its first frame.
    GameObject* StartObject(const std::string& path) {
        auto tmpl = Resources::Load<Template>(path);
        if (!tmpl) return nullptr;
        runner->StartActivity(tmpl);
        ctx.Frames();
        return Find(path.substr(path.find('/') + 1) + "(Clone)");
    }
    template <typename T>
    T* Start(const std::string& path) {
        GameObject* o = StartObject(path);
        return o ? o->GetComponent<T>() : nullptr;
    }

    GameObject* Find(std::string_view path) { return host->world().FindByPath(path); }
    /// Starts of `clip` recorded since the log was last cleared.
    int Plays(const std::shared_ptr<AudioClip>& clip) {
        int n = 0;
        for (const auto& r : audio().PlayLog())
            n += clip && r.clip == clip->ResourcePath();
        return n;
    }

    int Stickers() {
        const auto& v = Toolbox::DB()->prefs.RewardVal();
        return v ? std::accumulate(v->begin(), v->end(), 0) : 0;
    }

    std::filesystem::path dir;
    NullAudioDevice& audio() { return harness->audio; }

    std::unique_ptr<AppHarness> harness;
    TestContext ctx;
    UiTestHost* host = nullptr;
    GameplayScript* runner = nullptr;
    SoundManager* sound = nullptr;
};

}  // namespace tamsolo::test

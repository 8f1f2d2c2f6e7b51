#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/register_all.h"
#include "audio/sound_manager.h"
#include "core/game_manager.h"
#include "core/toolbox.h"
#include "persistence/db.h"
#include "persistence/save_file.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_device.h"
#include "platform/engine/headless_host.h"
#include "platform/services/data_folder.h"
#include "platform/services/key_value_store.h"
#include "platform/ui/ui_test_host.h"

namespace tamsolo::test {

/// The real app on the real assets, headless: a temporary data folder, a null audio device, a fixed
/// clock for "now" and a fixed answer for reachability.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAllTypes();
        dir = std::filesystem::temp_directory_path() /
              ("tamsolo-app-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        DataFolder::SetOverride(dir);
        KeyValueStore::SetFolder(dir);
        AudioDevice::SetCurrent(&audio);
        GameManager::Clock() = [this] { return now; };
        GameManager::Reachability() = [this] { return online; };
        UiTestHost::Options options;
        options.engine.frameTime = 1.0f / 50.0f;
        options.engine.echoLog = std::getenv("TAMSOLO_TEST_LOG") != nullptr;
        host = std::make_unique<UiTestHost>(options);
        AudioSource::InstallPump(host->world());
    }
    void TearDown() override {
        host.reset();
        AudioDevice::SetCurrent(nullptr);
        GameManager::Clock() = [] { return DateTime::Now(); };
        GameManager::Reachability() = [] { return true; };
        DataFolder::SetOverride({});
        std::filesystem::remove_all(dir);
    }

    /// Writes a save file as after an earlier first start, so that this start is a normal one.
    void WriteReturningPlayer() {
        Prefs p = Prefs::MakeDefault(5, 4, 25, 10);
        p.firstRun = false;
        ASSERT_TRUE(SaveFile::Save(p, dir / "file"));
    }

    World& world() { return host->world(); }
    HeadlessHost& engine() { return host->host(); }
    GameObject* Find(std::string_view path) { return world().FindByPath(path); }

    std::filesystem::path dir;
    NullAudioDevice audio;
    DateTime now = *DateTime::FromParts(2026, 5, 17, 10, 0, 0, 0, DateTime::Kind::Local);
    bool online = true;
    std::unique_ptr<UiTestHost> host;
};

}  // namespace tamsolo::test

#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/desktop_sdks.h"
#include "app/register_all.h"
#include "core/game_manager.h"
#include "persistence/record/save_file.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_device.h"
#include "platform/engine/log.h"
#include "platform/services/data_folder.h"
#include "platform/services/key_value_store.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_test_host.h"

namespace tamsolo::test {

/// The real app on the real assets, headless, for tests of whole screens: every type registered, a
/// temporary data folder (save file and settings) named after the running test, the null audio device
/// with its pump, tweens, the desktop SDKs (house ads as `Options::ads` says) and the UI test host. What
/// the app reads of the machine (data folder, settings store, configuration address, reachability) and
/// what it keeps between screens are services of the host's world, so they go with it.
class AppHarness {
public:
    struct Options {
        std::string prefix = "tamsolo-app";
        int width = 1920;
        int height = 1080;
        float frameTime = 1.0f / 50.0f;
        HouseAdSettings ads;
    };

    AppHarness() : AppHarness(Options()) {}
    explicit AppHarness(Options options) {
        RegisterAllTypes();
        dir = std::filesystem::temp_directory_path() /
              (options.prefix + "-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        UiTestHost::Options o;
        o.engine.frameTime = options.frameTime;
        o.engine.echoLog = std::getenv("TAMSOLO_TEST_LOG") != nullptr;
        o.width = options.width;
        o.height = options.height;
        host = std::make_unique<UiTestHost>(o);
        AudioDevice::SetCurrent(&audio);
        DataFolder::SetOverride(dir);
        KeyValueStore::SetFolder(dir);
        InstallDesktopSdks(options.ads);
        // A start of the app fetches its configuration: from a closed loopback port, never the network.
        GameManager::ConfigUrlFlag() = "http://127.0.0.1:1/gamesdata/games_server_data.json";
        GameManager::Reachability() = [] { return true; };
        AudioSource::InstallPump(host->world());
        TweenSystem::Install(host->world());
    }

    ~AppHarness() {
        // A fault in a real template is a failure of the test that built it, unless the test provoked it.
        for (const Log::Line& line : host->host().log().Lines()) {
            if (!allowImplementationErrors && line.level == Log::Level::Error &&
                line.text.rfind(GameManager::ImplementationErrorPrefix, 0) == 0)
                ADD_FAILURE() << line.text;
        }
        host.reset();
        std::filesystem::remove_all(dir);
    }

    AppHarness(const AppHarness&) = delete;
    AppHarness& operator=(const AppHarness&) = delete;

    /// A save file as after an earlier first start, so that the next boot is a normal one.
    bool WriteReturningPlayer() {
        Prefs p = Prefs::MakeDefault(5, 4, 25, 10);
        p.firstRun = false;
        return static_cast<bool>(SaveFile::Save(p, dir / "file"));
    }

    /// Set by a test that feeds a faulty template on purpose.
    bool allowImplementationErrors = false;
    std::filesystem::path dir;
    NullAudioDevice audio;
    std::unique_ptr<UiTestHost> host;
};

}  // namespace tamsolo::test

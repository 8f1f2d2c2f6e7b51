#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "ads/ads_manager.h"
#include "app/desktop_sdks.h"
#include "app/register_all.h"
#include "audio/sound_manager.h"
#include "core/game_manager.h"
#include "core/gameplay_script.h"
#include "core/hud_event_listner.h"
#include "core/toolbox.h"
#include "persistence/db.h"
#include "persistence/record/save_file.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_device.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/template.h"
#include "platform/sdk/ad_network.h"
#include "platform/sdk/house_ad_network.h"
#include "platform/services/application.h"
#include "platform/services/data_folder.h"
#include "platform/services/key_value_store.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_test_host.h"
#include "tests/support/test_context.h"

namespace tamsolo::test {

/// The world a test wants, built in one place, and the test context that drives it: the real app's types
/// on the real assets, headless, with a temporary data folder (save file and settings) named after the
/// running test, the null audio device with its pump, tweens, the desktop SDKs with the house ad network,
/// and fakes for what the app reads of the machine (clock, reachability, configuration address, the
/// link opener). Whatever a test changes lives in the context's world, or is put back when it goes.
///
///     AppContext ctx({.returningPlayer = true, .online = false});
///     ctx.BootToMain();
///     ctx.StartActivity("Activities/Trace_upper_A");
///     ctx.Click("Trace_upper_A(Clone)/BackBtn");
class AppContext : public TestContext {
public:
    struct Options {
        /// The start of the data folder's name; the running test's name follows.
        std::string prefix = "tamsolo-app";
        glm::ivec2 screen{1920, 1080};
        float frameTime = 1.0f / 50.0f;
        /// A save file as after an earlier first start, so that a boot is a normal one.
        bool returningPlayer = false;
        /// What reachability answers at first (`online` changes it later).
        bool online = true;
        /// A fixed "now" for the app's clocks (`now` moves it); the real clock when unset.
        std::optional<DateTime> now{};
        /// The house ad network's fill, latencies and failures, and who draws its ads (the UI's
        /// presenter when null).
        HouseAdSettings ads{};
        std::shared_ptr<HouseAdPresenter> adPresenter{};
        /// Links go to an opener that writes them down (Opened) instead of a browser.
        bool recordLinks = false;
    };

    AppContext() : AppContext(Options()) {}
    explicit AppContext(Options options) : now(options.now.value_or(DateTime())), online(options.online) {
        RegisterAllTypes();
        // Unique, so that two contexts of one test never share a data folder; a parameter's '/' is no folder.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        std::string pattern =
            (std::filesystem::temp_directory_path() / (options.prefix + "-" + name + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("no data folder at " + pattern);
        dir_ = pattern;
        UiTestHost::Options o;
        o.engine.frameTime = options.frameTime;
        o.engine.echoLog = std::getenv("TAMSOLO_TEST_LOG") != nullptr;
        o.width = options.screen.x;
        o.height = options.screen.y;
        host_ = std::make_unique<UiTestHost>(o);
        Bind(*host_);
        AudioDevice::SetCurrent(&audio_);
        InstallDesktopSdks(options.ads);
        network_ = std::dynamic_pointer_cast<HouseAdNetwork>(AdNetwork::Current());
        if (options.adPresenter) network_->SetPresenter(options.adPresenter);
        DataFolder::SetOverride(dir_);
        KeyValueStore::SetFolder(dir_);
        // A start of the app fetches its configuration: from a closed loopback port, never the network.
        GameManager::ConfigUrlFlag() = "http://127.0.0.1:1/gamesdata/games_server_data.json";
        GameManager::Reachability() = [this] { return online; };
        if (options.now) {
            GameManager::Clock() = [this] { return now; };
            AdsManager::Clock() = [this] { return now; };
        }
        AudioSource::InstallPump(world());
        TweenSystem::Install(world());
        if (options.recordLinks) RecordLinks();
        if (options.returningPlayer) WriteReturningPlayer();
    }

    ~AppContext() {
        // A fault in a real template is a failure of the test that built it, unless the test provoked it.
        for (const Log::Line& line : log().Lines()) {
            if (!allowImplementationErrors && line.level == Log::Level::Error &&
                line.text.rfind(GameManager::ImplementationErrorPrefix, 0) == 0)
                ADD_FAILURE() << line.text;
        }
        host_.reset();
        std::filesystem::remove_all(dir_);
    }

    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    HeadlessHost& engine() { return host().host(); }
    Log::Capture& log() { return host().log(); }
    const std::filesystem::path& dir() const { return dir_; }
    NullAudioDevice& audio() { return audio_; }
    /// The installed house ad network (its settings may change between loads).
    HouseAdNetwork& adNetwork() { return *network_; }

    /// "Now" for the app's clocks when the options fixed it; what reachability answers.
    DateTime now;
    bool online;
    /// Set by a test that feeds a faulty template on purpose.
    bool allowImplementationErrors = false;

    // --- Named steps: set-up that many tests share, written once. A step that cannot be carried out
    // stops the test where it was called.

    /// A save file as after an earlier first start, so that the next boot is a normal one.
    void WriteReturningPlayer(Where where = Where::current()) {
        Prefs p = Prefs::MakeDefault(5, 4, 25, 10);
        p.firstRun = false;
        if (!SaveFile::Save(p, dir_ / "file"))
            Stop("the returning player's save file was not written", where);
    }
    /// Loads the scene of build index `index` now; its Starts run with the next frame.
    void LoadScene(int index, Where where = Where::current()) {
        if (!engine().LoadScene(index)) Stop("scene " + std::to_string(index) + " did not load", where);
    }
    /// Starts the app from its boot scene and runs `seconds` (a returning player is in the main scene by
    /// then); the greeting is cut short, so that what a test starts speaks at once.
    void BootToMain(float seconds = 1.5f, Where where = Where::current()) {
        LoadScene(0, where);
        WaitSeconds(seconds, where);
        if (world().activeScene().name != "Main")
            Stop("the boot ended in scene \"" + world().activeScene().name + "\", not in Main", where);
        QuietGreeting(where);
    }
    void QuietGreeting(Where where = Where::current()) {
        if (!sound()) Stop("there is no sound manager", where);
        sound()->StopVoiceover();
    }
    /// Starts the activity through the runner, as a sub-menu button does, and runs its first frame; its
    /// root object, or null when the template does not load.
    GameObject* StartActivity(const std::string& path, Where where = Where::current()) {
        GameplayScript* runner = Toolbox::GameplayScript();
        if (!runner) Stop("there is no activity runner (is the main scene loaded?)", where);
        auto tmpl = Resources::Load<Template>(path);
        if (!tmpl) return nullptr;
        runner->StartActivity(tmpl);
        Frames();
        return world().FindByPath(path.substr(path.find('/') + 1) + "(Clone)");
    }
    template <typename T>
    T* StartActivity(const std::string& path, Where where = Where::current()) {
        GameObject* o = StartActivity(path, where);
        return o ? o->GetComponent<T>() : nullptr;
    }

    // --- What tests read of the app.

    Prefs& prefs() { return Toolbox::DB()->prefs; }
    /// The record as the save file on disk holds it; stops the test when the file does not load.
    Prefs SavedRecord(Where where = Where::current()) {
        LoadResult opened = SaveFile::Load(dir_ / "file");
        if (!opened) Stop("the save file did not load: " + opened.error, where);
        return *opened.prefs;
    }
    SoundManager* sound() { return Toolbox::Soundmanager(); }
    /// Starts of `clip` (a resource path) recorded since the audio log was last cleared.
    int Plays(std::string_view clip) {
        int n = 0;
        for (const auto& r : audio_.PlayLog())
            n += r.clip == clip;
        return n;
    }
    int Plays(const std::shared_ptr<AudioClip>& clip) { return clip ? Plays(clip->ResourcePath()) : 0; }
    bool Heard(std::string_view clip) { return Plays(clip) > 0; }
    /// The stickers won so far, over all activities.
    int Stickers() {
        const auto& v = prefs().RewardVal();
        return v ? std::accumulate(v->begin(), v->end(), 0) : 0;
    }
    /// Objects at the active scene's top level with this name.
    int CountRoots(std::string_view name) {
        int n = 0;
        for (const auto& root : world().activeScene().roots())
            n += root->name == name && !root->IsDestroyPending();
        return n;
    }
    /// The links handed to the opener so far (it runs on its own, so this waits a little for `count`).
    std::vector<std::string> Opened(size_t count = 0) {
        std::vector<std::string> links;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        do {
            links.clear();
            std::ifstream in(dir_ / "opened");
            for (std::string line; std::getline(in, line);)
                links.push_back(line);
            if (links.size() >= count) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } while (std::chrono::steady_clock::now() < giveUp);
        return links;
    }

private:
    void RecordLinks() {
        const auto opener = dir_ / "opener.sh";
        std::ofstream(opener) << "#!/bin/sh\necho \"$1\" >> \"" << (dir_ / "opened").string() << "\"\n";
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        Application::SetOpener(opener.string());
    }

    std::filesystem::path dir_;
    NullAudioDevice audio_;
    std::shared_ptr<HouseAdNetwork> network_;
    std::unique_ptr<UiTestHost> host_;
};

}  // namespace tamsolo::test

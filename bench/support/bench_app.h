#pragma once

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/register_all.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_device.h"
#include "platform/services/data_folder.h"
#include "platform/services/key_value_store.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_test_host.h"

namespace tamsolo::bench {

/// The real app object, headless, in a throw-away data folder: a first start (the consent waits in the boot
/// scene, so nothing else loads), then the scene of build index `scene` loaded over it and run one frame.
class BenchApp {
public:
    struct Options {
        UiTestHost::Options host{};
        int scene = 1;
        /// Audio sources and tweens advance with the frames, as in the app (a scene that plays them).
        bool audioAndTweens = false;
    };

    explicit BenchApp(Options options) {
        RegisterAllTypes();  // each host's world starts with its own empty cache and a quiet log
        std::string pattern = (std::filesystem::temp_directory_path() / "tamsolo-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
        host_ = std::make_unique<UiTestHost>(options.host);
        AudioDevice::SetCurrent(&audio_);
        DataFolder::SetOverride(dir_);
        KeyValueStore::SetFolder(dir_);
        if (options.audioAndTweens) {
            AudioSource::InstallPump(host_->world());
            TweenSystem::Install(host_->world());
        }
        host_->host().LoadScene(0);
        host_->Step();
        host_->host().LoadScene(options.scene);
        host_->Step();
    }
    ~BenchApp() {
        host_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    BenchApp(const BenchApp&) = delete;
    BenchApp& operator=(const BenchApp&) = delete;

    UiTestHost& host() { return *host_; }

private:
    std::filesystem::path dir_;
    NullAudioDevice audio_;
    std::unique_ptr<UiTestHost> host_;
};

}  // namespace tamsolo::bench

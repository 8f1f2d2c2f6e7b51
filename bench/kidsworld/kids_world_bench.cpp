// The kids world, headless at 1920x1080 on the real app object and scene:
//   a whole frame while the plane flies through level 1 (physics, components, follow camera, render;
//   target 4 ms or less), and loading a level (spawning its template with the plane and running its
//   first frame; target 50 ms or less), with the level's file read afresh or from the cache.
//   build/bench/bench_kidsworld [--benchmark_filter=...]

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/register_all.h"
#include "core/hud_event_listner.h"
#include "core/level_select.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_device.h"
#include "platform/engine/resources.h"
#include "platform/engine/template.h"
#include "platform/services/data_folder.h"
#include "platform/services/key_value_store.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_test_host.h"

namespace {

using namespace tamsolo;

// The app object (a first start: the consent waits in the boot scene) and the kids world loaded over it.
class KidsWorld {
public:
    KidsWorld() {
        RegisterAllTypes();
        std::string pattern = (std::filesystem::temp_directory_path() / "tamsolo-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
        UiTestHost::Options o;
        o.width = 1920;
        o.height = 1080;
        host_ = std::make_unique<UiTestHost>(o);
        AudioDevice::SetCurrent(&audio_);
        DataFolder::SetOverride(dir_);
        KeyValueStore::SetFolder(dir_);
        AudioSource::InstallPump(host_->world());
        TweenSystem::Install(host_->world());
        host_->host().LoadScene(0);
        host_->Step();
        host_->host().LoadScene(2);
        host_->Step();
    }
    ~KidsWorld() {
        host_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    UiTestHost& host() { return *host_; }
    /// Level 1 from its button, flying.
    void Fly() {
        host_->Find("LevelSelect/Weeks/Week1/Level1")
            ->GetComponent<WorldScrollButtonListner>()
            ->OnPressButton();
        host_->Step();
        HUDEventListner::runCar = true;
        host_->Step(50);
    }

private:
    std::filesystem::path dir_;
    NullAudioDevice audio_;
    std::unique_ptr<UiTestHost> host_;
};

void BM_KidsWorldFrame(benchmark::State& state) {
    KidsWorld world;
    world.Fly();
    int frame = 0;
    for (auto _ : state) {
        // Now and then an arrow, as a child steers.
        HUDEventListner::steerCar = (frame / 40) % 3 - 1;
        world.host().Step();
        ++frame;
    }
    HUDEventListner::runCar = false;
    HUDEventListner::steerCar = 0;
}
BENCHMARK(BM_KidsWorldFrame)->Unit(benchmark::kMillisecond);

void BM_LoadLevel(benchmark::State& state) {
    KidsWorld world;
    const bool fromFile = state.range(0) != 0;
    const std::string path = "KidsWorld/Level_" + std::to_string(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        for (const char* name : {"Level_1(Clone)", "Level_2(Clone)", "Level_3(Clone)", "Level_4(Clone)",
                                 "Level_5(Clone)", "Level_6(Clone)", "Plane(Clone)"}) {
            if (GameObject* o = world.host().Find(name)) Destroy(o);
        }
        world.host().Step();
        if (fromFile) Resources::ClearCache();
        state.ResumeTiming();
        GameObject* level = Instantiate(Resources::Load<Template>(path));
        benchmark::DoNotOptimize(level);
        world.host().Step();  // its first frame: the plane is spawned, items tinted, the objective shown
    }
}
BENCHMARK(BM_LoadLevel)
    ->ArgsProduct({{0, 1}, {1, 6}})
    ->ArgNames({"fromFile", "level"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// The kids world, headless at 1920x1080 on the real app object and scene:
//   a whole frame while the plane flies through level 1 (physics, components, follow camera, render;
//   target 4 ms or less), and loading a level (spawning its template with the plane and running its
//   first frame; target 50 ms or less), with the level's file read afresh or from the cache.
//   build/bench/bench_kidsworld [--benchmark_filter=...]

#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/bench_app.h"
#include "core/hud_event_listner.h"
#include "core/level_select.h"
#include "platform/engine/resources.h"
#include "platform/engine/template.h"

namespace {

using namespace tamsolo;

// The app object (a first start: the consent waits in the boot scene) and the kids world loaded over it.
class KidsWorld {
public:
    KidsWorld() : app_({.scene = 2, .audioAndTweens = true}) {}

    UiTestHost& host() { return app_.host(); }
    /// Level 1 from its button, flying.
    void Fly() {
        host()
            .Find("LevelSelect/Weeks/Week1/Level1")
            ->GetComponent<WorldScrollButtonListner>()
            ->OnPressButton();
        host().Step();
        HUDEventListner::runCar = true;
        host().Step(50);
    }

private:
    bench::BenchApp app_;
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

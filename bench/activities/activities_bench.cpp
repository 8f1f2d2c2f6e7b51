// What a press on a tracing button costs before the activity shows: spawning its template, laid out for its
// first frame, and reading the template from disk when it is not loaded yet.
#include <benchmark/benchmark.h>

#include "activities/register_types.h"
#include "app/register_all.h"
#include "menus/register_types.h"
#include "platform/audio/audio_clip.h"
#include "platform/engine/headless_host.h"
#include "platform/engine/resources.h"
#include "platform/engine/template.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui_system.h"

namespace tamsolo {
namespace {

void Register() {
    RegisterAllTypes();
    RegisterMenusTypes();
    RegisterActivitiesTypes();
}

// Spawning a loaded template and laying it out: the work done in the frame of the press.
void BM_SpawnTracingTemplate(benchmark::State& state, const char* path) {
    Register();
    HeadlessHost host;
    auto tmpl = Resources::Load<Template>(path);
    if (!tmpl) {
        state.SkipWithError("the template did not load");
        return;
    }
    for (auto _ : state) {
        GameObject* o = host.world().Instantiate(tmpl);
        UiSystem::ForceUpdateCanvases();
        benchmark::DoNotOptimize(o);
        state.PauseTiming();
        Destroy(o);
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_SpawnTracingTemplate, upper_A, "Activities/Trace_upper_A")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SpawnTracingTemplate, shape_rectangle, "Activities/Trace_shape_rectangle")
    ->Unit(benchmark::kMillisecond);

// A press that must read the template from disk: the first activity of all (nothing cached), and a
// letter after another figure (the shared buttons and pictures cached, its own picture and title not).
void BM_LoadTracingTemplate(benchmark::State& state, const char* before) {
    Register();
    HeadlessHost host;
    for (auto _ : state) {
        state.PauseTiming();
        Resources::ClearCache();
        if (*before) Resources::Load<Template>(before);
        state.ResumeTiming();
        benchmark::DoNotOptimize(Resources::Load<Template>("Activities/Trace_upper_A"));
    }
}
BENCHMARK_CAPTURE(BM_LoadTracingTemplate, first_of_all, "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadTracingTemplate, after_another, "Activities/Trace_lower_a")
    ->Unit(benchmark::kMillisecond);

// What such a load spends most on: the figure's picture and its spoken title.
template <class A>
void BM_LoadAssetCold(benchmark::State& state, const char* path) {
    Register();
    HeadlessHost host;
    for (auto _ : state) {
        state.PauseTiming();
        Resources::ClearCache();
        state.ResumeTiming();
        benchmark::DoNotOptimize(Resources::Load<A>(path));
    }
}
void BM_LoadFigurePicture(benchmark::State& state) {
    BM_LoadAssetCold<Sprite>(state, "Pictures/Tracing/upper_A");
}
BENCHMARK(BM_LoadFigurePicture)->Unit(benchmark::kMillisecond);
void BM_LoadTitleClip(benchmark::State& state) {
    BM_LoadAssetCold<AudioClip>(state, "Audio/Voice/Titles/trace_the_big_letter_a");
}
BENCHMARK(BM_LoadTitleClip)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tamsolo

BENCHMARK_MAIN();

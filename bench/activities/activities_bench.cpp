// What a press on an activity button costs before the activity shows: spawning its template, laid out for
// its first frame, and reading the template from disk when it is not loaded yet; and the frame cost of a
// quiz option carried by the finger.
//   build/bench/bench_activities [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "activities/missing_item/missing_item_random_activity.h"
#include "app/register_all.h"
#include "platform/audio/audio_clip.h"
#include "platform/engine/headless_host.h"
#include "platform/engine/resources.h"
#include "platform/engine/template.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_test_host.h"

namespace tamsolo {
namespace {

// Spawning a loaded template and laying it out: the work done in the frame of the press.
void BM_SpawnTracingTemplate(benchmark::State& state, const char* path) {
    RegisterAllTypes();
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
    RegisterAllTypes();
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
    RegisterAllTypes();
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

// The quiz, the picture books and the strips: every template of theirs, spawned and laid out in the
// frame of the press (target: 5 ms or less), and loaded from disk when it is not cached.
const std::vector<std::string>& LearningTemplates() {
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> out;
        std::ifstream in(std::string(TAMSOLO_ASSET_DIR) + "/Content/catalogue.json");
        const Json catalogue = Json::parse(in, nullptr, false);
        if (catalogue.is_discarded()) return out;
        for (const auto& [path, entry] : catalogue["activities"].items()) {
            const std::string kind = entry.value("kind", "");
            if (kind == "Missing" || kind == "Intro" || kind == "Scroll") out.push_back(path);
        }
        return out;
    }();
    return paths;
}

[[maybe_unused]] const bool kSpawnsRegistered = [] {
    for (const std::string& path : LearningTemplates()) {
        benchmark::RegisterBenchmark(
            ("BM_SpawnTemplate/" + path.substr(path.find('/') + 1)).c_str(),
            [&path](benchmark::State& state) { BM_SpawnTracingTemplate(state, path.c_str()); })
            ->Unit(benchmark::kMillisecond);
        // The same press when the template is not loaded yet: read from disk with its pictures and clips,
        // after the menu (whose shared buttons are then cached).
        benchmark::RegisterBenchmark(("BM_LoadTemplate/" + path.substr(path.find('/') + 1)).c_str(),
                                     [&path](benchmark::State& state) {
                                         RegisterAllTypes();
                                         HeadlessHost host;
                                         for (auto _ : state) {
                                             state.PauseTiming();
                                             Resources::ClearCache();
                                             Resources::Load<Template>("Activities/Trace_lower_a");
                                             state.ResumeTiming();
                                             benchmark::DoNotOptimize(Resources::Load<Template>(path));
                                         }
                                     })
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

// One frame of the quiz on the headless renderer at 1920×1080 while the finger moves: 0 resting on the
// background (nothing changes, nothing is drawn), 1 carrying an option, 2 the option moved the same way
// by code with no finger (what redrawing one moving picture costs). 1 − 2 is what the drag itself costs
// (target: 0.5 ms or less).
void BM_QuizFrame(benchmark::State& state) {
    RegisterAllTypes();
    UiTestHost host;
    GameObject* quiz = host.Spawn("Activities/Missing_letters");
    if (!quiz) {
        state.SkipWithError("the quiz did not load");
        return;
    }
    host.Step();
    const int mode = static_cast<int>(state.range(0));
    // Option 0 rests at (540, 830) on the canvas; the background is free at (960, 600).
    const glm::vec2 start = mode == 1 ? glm::vec2(540, 830) : glm::vec2(960, 600);
    auto* activity = quiz->GetComponent<MissingItemRandomActivity>();
    Transform* option = activity->options[0]->transform();
    const glm::vec3 rest = option->position();
    if (mode != 2) host.TouchDown(start);
    if ((mode == 1) != (activity->pressedOption.get() != nullptr)) {
        state.SkipWithError("the finger did not pick up what it should");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        const float step = static_cast<float>(++i % 40);
        const glm::vec2 move(step * 10.0f, -step * 8.0f);
        if (mode == 2) {
            option->SetPosition(rest + glm::vec3(move.x, -move.y, 0));
            host.Step();
        } else {
            host.TouchMove(start + move);
        }
    }
    if (mode != 2) host.TouchUp(start);
}
BENCHMARK(BM_QuizFrame)->Arg(0)->Arg(1)->Arg(2)->ArgName("mode")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tamsolo

BENCHMARK_MAIN();

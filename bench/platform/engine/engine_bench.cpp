// Frame cost of a populated world and the cost of spawning and loading templates.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/headless_host.h"
#include "platform/engine/reflection.h"
#include "platform/engine/template.h"

namespace tamsolo {
namespace {

// Times a stepped world and two template paths, using two tiny component types: one does work in
// each update, the other only carries data. The types are registered under string names before a
// benchmark uses them, and the hundred-object JSON refers to them by those names. That same JSON
// is either parsed once and instantiated repeatedly, or written to a temporary asset folder and
// loaded through the resource cache.
class Ticker : public Component {
public:
    // These field names are the keys that the template JSON sets, so a rename here must be matched
    // in HundredObjectTemplate.
    static void describe(Type<Ticker>& t) { t.field("step", &Ticker::step).field("target", &Ticker::target); }
    void Update() override { value += step; }
    float value = 0;
    float step = 1;
    Ref<GameObject> target;
};

class Inert : public Component {
public:
    static void describe(Type<Inert>& t) { t.field("label", &Inert::label).field("weight", &Inert::weight); }
    std::string label = "cell";
    int weight = 0;
};

void RegisterBenchTypes() {
    RegisterType<Ticker>("Ticker");
    RegisterType<Inert>("Inert");
}

// 2,000 active objects, 4,000 components besides transforms, 500 of them with an Update hook.
void BM_FrameOfPopulatedWorld(benchmark::State& state) {
    RegisterBenchTypes();
    HeadlessHost host;
    World& world = host.world();
    int updaters = 0;
    for (int i = 0; i < 2000; ++i) {
        GameObject* o = world.CreateObject("O" + std::to_string(i));
        // Objects 0 to 499 get a Ticker and an Inert, the other 1,500 two Inerts: 500 + 1,500 +
        // 2,000 = 4,000 components.
        if (updaters < 500) {
            o->AddComponent<Ticker>();
            ++updaters;
        } else {
            o->AddComponent<Inert>();
        }
        o->AddComponent<Inert>();
    }
    // One step before the loop keeps first-frame work out of the timing.
    host.Step();
    for (auto _ : state)
        world.Step(1.0f / 60.0f);
}
BENCHMARK(BM_FrameOfPopulatedWorld)->Unit(benchmark::kMicrosecond);

Json HundredObjectTemplate() {
    // Json::array is spelled out because a bare brace list of pairs that start with strings would
    // become an object.
    Json root = {{"name", "Menu"}, {"components", Json::array({{{"type", "Inert"}, {"label", "root"}}})}};
    Json columns = Json::array();
    for (int c = 0; c < 9; ++c) {
        Json cells = Json::array();
        for (int r = 0; r < 10; ++r) {
            // Column 3, row 4 sits at (300, 400, 0). All 90 Tickers name the same target cell by
            // path.
            cells.push_back(
                {{"name", "Cell" + std::to_string(r)},
                 {"transform", {{"position", {c * 100, r * 100, 0}}}},
                 {"components",
                  Json::array({{{"type", "Ticker"}, {"step", 0.5}, {"target", {{"ref", "Column0/Cell0"}}}},
                               {{"type", "Inert"}, {"weight", r}}})}});
        }
        columns.push_back({{"name", "Column" + std::to_string(c)}, {"children", cells}});
    }
    root["children"] = columns;  // 1 + 9 + 90 = 100 objects
    return root;
}

void BM_SpawnCachedHundredObjectTemplate(benchmark::State& state) {
    RegisterBenchTypes();
    HeadlessHost host;
    auto tmpl = Template::Parse(HundredObjectTemplate(), "bench");
    for (auto _ : state) {
        GameObject* o = Instantiate(tmpl);
        benchmark::DoNotOptimize(o);
        // Teardown is untimed, and destroying each copy keeps the world from growing between
        // iterations.
        state.PauseTiming();
        Destroy(o);  // outside a frame: at once
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SpawnCachedHundredObjectTemplate)->Unit(benchmark::kMicrosecond);

void BM_LoadHundredObjectTemplateFromDisk(benchmark::State& state) {
    RegisterBenchTypes();
    auto dir = std::filesystem::temp_directory_path() / "tamsolo-bench-assets";
    std::filesystem::create_directories(dir / "Menues");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // first load.
    std::ofstream(dir / "Menues" / "Menu.json") << HundredObjectTemplate().dump(2);
    HeadlessHost::Options options;
    options.assetRoot = dir;
    HeadlessHost host(options);
    for (auto _ : state) {
        // Without this, later iterations could be served from the cache; the clearing itself is
        // timed too.
        Resources::ClearCache();
        benchmark::DoNotOptimize(Resources::Load<Template>("Menues/Menu"));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadHundredObjectTemplateFromDisk)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tamsolo

BENCHMARK_MAIN();

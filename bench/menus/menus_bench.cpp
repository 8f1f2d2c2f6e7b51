// Building the main menu's grid from the catalogue's three rows (target: 20 ms or less), alone and with
// the layout pass that places the new columns; and the first open of a sub-menu in a fresh start (its
// pictures not decoded yet), to the frame that shows it (target: 50 ms or less for the 26 letters).
//   build-menus/bench/bench_menus [--benchmark_filter=...]

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench_app.h"
#include "menus/main_menu_event_listner.h"
#include "menus/sub_menu_info_container.h"
#include "platform/engine/resources.h"
#include "platform/ui/ui_test_host.h"

namespace {

using namespace tamsolo;

// The real app object and main scene, headless, in a throw-away data folder.
class MainScene {
public:
    explicit MainScene(UiTestHost::Options options = {}) : app_({.host = options, .scene = 1}) {
        menu_ = host().Find("MainMenu")->GetComponent<MainMenuEventListner>();
        content_ = host().Find("MainMenu/Scroll/Viewport/Content");
    }

    MainMenuEventListner* menu() { return menu_; }
    UiTestHost& host() { return app_.host(); }
    /// Removes the columns built so far (outside a frame, at once), keeping the column template.
    void ClearGrid() {
        std::vector<GameObject*> columns;
        for (int i = 1; i < content_->childCount(); ++i)
            columns.push_back(content_->GetChild(i));
        for (GameObject* c : columns)
            Destroy(c);
    }

private:
    bench::BenchApp app_;
    MainMenuEventListner* menu_ = nullptr;
    GameObject* content_ = nullptr;
};

void BM_BuildMainMenuGrid(benchmark::State& state) {
    MainScene scene;
    const bool layout = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.ClearGrid();
        state.ResumeTiming();
        scene.menu()->BuildGrid();
        if (layout) UiSystem::ForceUpdateCanvases();
    }
    state.counters["columns"] = scene.menu()->Get_MaxRowSize();
}
BENCHMARK(BM_BuildMainMenuGrid)->ArgName("layout")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FirstOpenOfASubMenu(benchmark::State& state) {
    const char* const containers[] = {"SubMenus/trace_upper", "SubMenus/colouring"};
    const char* container = containers[state.range(0)];
    UiTestHost::Options options;
    options.width = 1280;
    options.height = 800;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<MainScene>(options);
        scene->host().Step(2);  // the main menu drawn, as the child sees it before the press
        auto info = Resources::Load<SubMenuInfoContainer>(container);
        state.ResumeTiming();
        scene->menu()->_Init_SubMenu(info);
        scene->host().Step();  // the frame that shows it
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.SetLabel(container);
}
BENCHMARK(BM_FirstOpenOfASubMenu)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

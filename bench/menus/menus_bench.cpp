// Building the main menu's grid from the catalogue's three rows (target: 20 ms or less), alone and with
// the layout pass that places the new columns; and the first open of a sub-menu in a fresh start (its
// pictures not decoded yet), to the frame that shows it (target: 50 ms or less for the 26 letters).
//   build-menus/bench/bench_menus [--benchmark_filter=...]

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/register_all.h"
#include "menus/main_menu_event_listner.h"
#include "menus/register_types.h"
#include "menus/sub_menu_info_container.h"
#include "platform/audio/null_audio_device.h"
#include "platform/engine/resources.h"
#include "platform/services/data_folder.h"
#include "platform/services/key_value_store.h"
#include "platform/ui/ui_test_host.h"

namespace {

using namespace tamsolo;

// The real app object and main scene, headless, in a throw-away data folder.
class MainScene {
public:
    explicit MainScene(UiTestHost::Options options = {}) {
        RegisterAllTypes();  // each host's world starts with its own empty cache and a quiet log
        RegisterMenusTypes();
        std::string pattern = (std::filesystem::temp_directory_path() / "tamsolo-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
        host_ = std::make_unique<UiTestHost>(options);
        AudioDevice::SetCurrent(&audio_);
        DataFolder::SetOverride(dir_);
        KeyValueStore::SetFolder(dir_);
        host_->host().LoadScene(0);
        host_->Step();  // a first start: the consent waits, nothing else loads
        host_->host().LoadScene(1);
        host_->Step();
        menu_ = host_->Find("MainMenu")->GetComponent<MainMenuEventListner>();
        content_ = host_->Find("MainMenu/Scroll/Viewport/Content");
    }
    ~MainScene() {
        host_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    MainMenuEventListner* menu() { return menu_; }
    UiTestHost& host() { return *host_; }
    /// Removes the columns built so far (outside a frame, at once), keeping the column template.
    void ClearGrid() {
        std::vector<GameObject*> columns;
        for (int i = 1; i < content_->childCount(); ++i)
            columns.push_back(content_->GetChild(i));
        for (GameObject* c : columns)
            Destroy(c);
    }

private:
    std::filesystem::path dir_;
    NullAudioDevice audio_;
    std::unique_ptr<UiTestHost> host_;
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

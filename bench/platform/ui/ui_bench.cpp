// A menu-like screen: a horizontally scrolling strip of 20 columns of 3 cells; every cell is five images
// (card, picture, lock, new marker, coming-soon marker) and one label: 300 images and 60 labels.
#include <benchmark/benchmark.h>

#include "platform/engine/template.h"
#include "platform/ui/canvas.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_test_host.h"
#include "platform/ui/vertical_layout_group.h"

namespace tamsolo {
namespace {

constexpr int kColumns = 20;

RectTransform* Place(GameObject* o, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 position,
                     glm::vec2 size) {
    RectTransform* rt = RectTransform::Ensure(*o);
    rt->SetPlacement(anchorMin, anchorMax, position, size);
    return rt;
}

// The column template: a vertical group of three cells.
std::shared_ptr<Template> ColumnTemplate() {
    auto column = std::make_unique<GameObject>("Column");
    Place(column.get(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 900});
    auto* group = column->AddComponent<VerticalLayoutGroup>();
    group->spacing = 20;
    group->childAlignment = TextAnchor::MiddleCenter;
    for (int r = 0; r < 3; ++r) {
        auto cell = std::make_unique<GameObject>("Cell" + std::to_string(r));
        Place(cell.get(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {280, 280});
        cell->AddComponent<Image>()->SetColor(Color::FromBytes(250, 240, 220));
        const char* parts[] = {"Picture", "Lock", "New", "ComingSoon"};
        for (int p = 0; p < 4; ++p) {
            auto part = std::make_unique<GameObject>(parts[p]);
            Place(part.get(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, p == 0 ? 20.0f : 100.0f},
                  p == 0 ? glm::vec2(200, 180) : glm::vec2(60, 60));
            part->AddComponent<Image>()->SetColor(Color::FromBytes(static_cast<uint8_t>(60 * p), 120, 200));
            cell->AdoptChild(std::move(part));
        }
        auto title = std::make_unique<GameObject>("Title");
        Place(title.get(), {0, 0}, {1, 0}, {0, 30}, {0, 50});
        auto* text = title->AddComponent<Text>();
        text->SetFontSize(36);
        text->SetAlignment(TextAnchor::MiddleCenter);
        text->SetColor(Color::Black());
        cell->AdoptChild(std::move(title));
        column->AdoptChild(std::move(cell));
    }
    return Template::FromObject(std::move(column));
}

// A canvas with a masked scroll view whose content fits a row of columns.
GameObject* MenuScreen(World& world) {
    GameObject* canvas = world.CreateObject("Menu");
    canvas->AddComponent<Canvas>();
    GameObject* view = world.CreateObject("Scroll", canvas);
    Place(view, {0, 0}, {1, 1}, {0, -60}, {0, -120});
    view->AddComponent<Image>()->SetColor(Color::FromBytes(40, 60, 90));
    view->AddComponent<Mask>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->vertical = false;
    GameObject* content = world.CreateObject("Content", view);
    RectTransform* rt = Place(content, {0, 0}, {0, 1}, {0, 0}, {0, 0});
    rt->SetPivot({0, 0.5f});
    auto* row = content->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 30;
    row->padding = {40, 40, 0, 0};
    row->childAlignment = TextAnchor::MiddleLeft;
    content->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = rt;
    return content;
}

void FillColumns(World& world, GameObject* content, const std::shared_ptr<Template>& column) {
    int n = 0;
    for (int c = 0; c < kColumns; ++c) {
        GameObject* copy = world.Instantiate(column, content);
        for (const auto& cell : copy->children())
            cell->Find("Title")->GetComponent<Text>()->SetText("Activity " + std::to_string(++n));
    }
}

// Spawning the 20 columns from their template and laying the screen out (no drawing).
void BM_BuildAndLayOutMenu(benchmark::State& state) {
    UiTestHost host;
    auto column = ColumnTemplate();
    for (auto _ : state) {
        GameObject* content = MenuScreen(host.world());
        FillColumns(host.world(), content, column);
        host.ui().UpdateLayout(true);
        benchmark::DoNotOptimize(content->childCount());
        state.PauseTiming();
        host.world().Destroy(content->parent()->parent());
        state.ResumeTiming();
    }
    state.counters["images"] = 5 * 3 * kColumns;
    state.counters["labels"] = 3 * kColumns;
}
BENCHMARK(BM_BuildAndLayOutMenu)->Unit(benchmark::kMillisecond);

// One whole headless frame of the built screen while it scrolls (so layout, events and drawing all run),
// at 1920×1080 in SDL's software renderer.
void BM_FrameOfScrollingMenu(benchmark::State& state) {
    UiTestHost host;
    GameObject* content = MenuScreen(host.world());
    FillColumns(host.world(), content, ColumnTemplate());
    host.Step(2);
    auto* rt = dynamic_cast<RectTransform*>(content->transform());
    float x = 0;
    for (auto _ : state) {
        x = x <= -4000 ? 0 : x - 7;
        rt->SetAnchoredPosition({x, 0});
        host.Step();
    }
    state.counters["drawn"] = static_cast<double>(host.render().renderSystem().framesDrawn());
}
BENCHMARK(BM_FrameOfScrollingMenu)->Unit(benchmark::kMillisecond);

// The UI's own share of such a frame: walking the canvas into draw commands, without rasterising.
void BM_PaintMenuIntoDrawList(benchmark::State& state) {
    UiTestHost host;
    GameObject* content = MenuScreen(host.world());
    FillColumns(host.world(), content, ColumnTemplate());
    host.Step(2);
    DrawList list;
    for (auto _ : state) {
        list.Clear();
        UiSystem::DrawCanvases(list, {1920, 1080});
        benchmark::DoNotOptimize(list.commands().size());
    }
    state.counters["commands"] = static_cast<double>(list.commands().size());
}
BENCHMARK(BM_PaintMenuIntoDrawList)->Unit(benchmark::kMicrosecond);

// A frame in which nothing changed: the renderer skips it.
void BM_FrameOfStillMenu(benchmark::State& state) {
    UiTestHost host;
    GameObject* content = MenuScreen(host.world());
    FillColumns(host.world(), content, ColumnTemplate());
    host.Step(3);
    for (auto _ : state)
        host.Step();
    state.counters["skipped"] = static_cast<double>(host.render().renderSystem().framesSkipped());
}
BENCHMARK(BM_FrameOfStillMenu)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tamsolo

BENCHMARK_MAIN();

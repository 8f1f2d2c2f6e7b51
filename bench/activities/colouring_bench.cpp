// What a colouring page costs: a tap on a region (the hit test over every picture of the screen, each region
// read by its own solid pixels, and the paint), the whole frame of that tap on the headless renderer, and
// spawning a page's template; and what the solid-pixel masks add to loading a region picture.
#include <benchmark/benchmark.h>

#include "activities/colour_picture/color_picture_activity.h"
#include "app/register_all.h"
#include "platform/engine/resources.h"
#include "platform/engine/template.h"
#include "platform/engine/transform.h"
#include "platform/render/alpha_mask.h"
#include "platform/render/image_file.h"
#include "platform/render/sprite.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/ui_test_host.h"

namespace tamsolo {
namespace {

constexpr const char* kPage = "Activities/Colour_castle";  // the page with the most regions (11)

// A 1920x1080 headless screen with the page open, a swatch picked, and the screen point of a place well
// inside the last region (the one drawn on top of the others).
struct OpenPage {
    UiTestHost host;
    ColorPictureActivity* activity = nullptr;
    glm::vec2 point{0, 0};

    OpenPage() : host(Options()) {
        RegisterAllTypes();
        GameObject* o = host.Spawn(kPage);
        activity = o ? o->GetComponent<ColorPictureActivity>() : nullptr;
        if (!activity) return;
        host.Step();
        activity->OnPressColor(
            activity->gameObject()->Find("Palette")->transform()->GetChild(0)->GetComponent<Image>());
        // The middle of the last region's solid box, as the page lies on the screen at 1:1.
        Transform* regions = activity->regionsParent.get();
        Image* last = regions->GetChild(regions->childCount() - 1)->GetComponent<Image>();
        const AlphaMask* mask = last->sprite()->solidMask();
        const glm::vec3 centre = regions->position();
        const float half = static_cast<float>(last->sprite()->rect.w) / 2;
        int x = mask->boxX() + mask->boxWidth() / 2, y = mask->boxY() + mask->boxHeight() / 2;
        while (!last->sprite()->SolidAt(x, y) && x < mask->boxX() + mask->boxWidth())
            ++x;
        point = {centre.x - half + static_cast<float>(x) + 0.5f,
                 centre.y + half - static_cast<float>(y) - 0.5f};
    }
    static UiTestHost::Options Options() {
        UiTestHost::Options o;
        o.width = 1920;
        o.height = 1080;
        return o;
    }
};

// The press as the event system handles it: the topmost picture under the finger, then its handler, which
// paints the region.
void BM_TapRegionHitTestAndPaint(benchmark::State& state) {
    OpenPage page;
    if (!page.activity) {
        state.SkipWithError("the page did not open");
        return;
    }
    EventSystem* events = EventSystem::current();
    PointerEventData data;
    data.position = page.point;
    GameObject* painted = nullptr;
    for (auto _ : state) {
        GameObject* top = events->RaycastTop(page.point);
        painted = EventSystem::ExecuteHierarchy(top, kPointerDown, data);
        benchmark::DoNotOptimize(painted);
    }
    if (!painted || painted->transform()->parent() != page.activity->regionsParent.get())
        state.SkipWithError("the tap did not reach a region");
}
BENCHMARK(BM_TapRegionHitTestAndPaint)->Unit(benchmark::kMicrosecond);

// The whole frame of a tap on the headless renderer: input, the hit test and the paint, layout, and the
// redraw of the changed screen.
void BM_TapRegionWholeFrame(benchmark::State& state) {
    OpenPage page;
    if (!page.activity) {
        state.SkipWithError("the page did not open");
        return;
    }
    int k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Another paint each time, so that every frame has a change to draw.
        page.activity->curColor = k++ % 2 ? Color::Red() : Color::Blue();
        page.host.input().TouchDown(page.point);
        state.ResumeTiming();
        page.host.Step();
        state.PauseTiming();
        page.host.input().TouchUp(page.point);
        page.host.Step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TapRegionWholeFrame)->Unit(benchmark::kMillisecond);

// Spawning a loaded page's template and laying it out: the work done in the frame of the press.
void BM_SpawnColouringTemplate(benchmark::State& state) {
    RegisterAllTypes();
    HeadlessHost host;
    auto tmpl = Resources::Load<Template>(kPage);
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
        host.Step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SpawnColouringTemplate)->Unit(benchmark::kMillisecond);

// Reading the page's template from disk with nothing cached: its JSON, its pictures and their masks.
void BM_LoadColouringTemplateCold(benchmark::State& state) {
    RegisterAllTypes();
    HeadlessHost host;
    for (auto _ : state) {
        state.PauseTiming();
        Resources::ClearCache();
        state.ResumeTiming();
        benchmark::DoNotOptimize(Resources::Load<Template>(kPage));
    }
}
BENCHMARK(BM_LoadColouringTemplateCold)->Unit(benchmark::kMillisecond);

// One 900x900 region picture: decoding it, and making its mask from the decoded pixels.
void BM_DecodeRegionPicture(benchmark::State& state) {
    const auto file = std::filesystem::path(TAMSOLO_ASSET_DIR) / "Colouring/castle/region_01.png";
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeImageFile(file));
}
BENCHMARK(BM_DecodeRegionPicture)->Unit(benchmark::kMillisecond);

void BM_BuildRegionMask(benchmark::State& state) {
    const auto pixels =
        DecodeImageFile(std::filesystem::path(TAMSOLO_ASSET_DIR) / "Colouring/castle/region_01.png");
    std::shared_ptr<const AlphaMask> mask;
    for (auto _ : state) {
        mask = AlphaMask::Build(*pixels);
        benchmark::DoNotOptimize(mask);
    }
    state.counters["mask_bytes"] = static_cast<double>(mask ? mask->byteSize() : 0);
}
BENCHMARK(BM_BuildRegionMask)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tamsolo

BENCHMARK_MAIN();

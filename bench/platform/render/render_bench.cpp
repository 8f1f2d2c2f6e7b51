// A menu-like screen at 1920×1080: a background, 299 picture cards and 60 text labels.
// BM_HeadlessMenuFrame draws it with the software renderer into memory; BM_WindowMenuFrame draws it into a
// real window (run under Xvfb: `Xvfb :99 & DISPLAY=:99 bench_render`), skipped when there is no display.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/headless_host.h"
#include "platform/engine/transform.h"
#include "platform/render/camera.h"
#include "platform/render/headless_renderer.h"
#include "platform/render/register_types.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_cache.h"
#include "platform/render/window.h"
#include "platform/render/world_pass.h"

namespace tamsolo {
namespace {

// Makes a test picture whose colours shift with the seed, so that different seeds give different
// cards. The masks with 255 wrap the colour ramps round instead of letting them overflow a byte.
PixelBuffer Gradient(int w, int h, int seed, bool roundCorners = true) {
    PixelBuffer p(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* px = &p.rgba[static_cast<size_t>((y * w + x) * 4)];
            px[0] = static_cast<uint8_t>((x * 2 + seed * 40) & 255);
            px[1] = static_cast<uint8_t>((y * 2 + seed * 70) & 255);
            px[2] = static_cast<uint8_t>((seed * 90) & 255);
            // Rounded-ish cards: transparent corners, like real button pictures.
            const int dx = std::min(x, w - 1 - x), dy = std::min(y, h - 1 - y);
            // dx and dy are the distances to the nearest edges. Within 8 pixels of both, a pixel
            // outside a circle of radius 8 is cleared: at dx = dy = 2 the sum is 72, over 64, so
            // it is transparent; at 3 it is 50, so it stays opaque.
            px[3] = (roundCorners && dx < 8 && dy < 8 && (8 - dx) * (8 - dx) + (8 - dy) * (8 - dy) > 64)
                        ? 0
                        : 255;
        }
    }
    return p;
}

/// The screen: a camera, the world sprites and a pass that draws 60 labels through a text cache.
struct MenuScreen {
    // The draw list gets raw texture pointers, so these handles keep the labels' textures alive
    // until the pass runs again, even if the cache lets go of an entry.
    std::vector<std::shared_ptr<Texture>> labelTextures;
    TextCache cache;
    TextLayout layout;

    // The pass added below captures this, so the screen must stay at the same address and outlive
    // the last frame that the system draws.
    explicit MenuScreen(World& world, RenderSystem& system) {
        GameObject* cam = world.CreateObject("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0, 0, -10});
        auto* camera = cam->AddComponent<Camera>();
        camera->SetOrthographicSize(5.4f);  // 100 pixels per unit at 1080 lines

        GameObject* bg = world.CreateObject("Background");
        auto* bgRenderer = bg->AddComponent<SpriteRenderer>();
        // 512 pixels over 19.2 units make the picture 19.2 x 10.8 units, which fills 1920x1080 at
        // 100 pixels per unit.
        bgRenderer->SetSprite(Sprite::FromPixels(Gradient(512, 288, 9, false), 512.0f / 19.2f));
        bgRenderer->SetSortingOrder(-1);

        // Ten pictures are shared by the 299 cards, chosen by i % 10, so there are far fewer
        // textures than sprites.
        std::vector<std::shared_ptr<Sprite>> cards;
        for (int i = 0; i < 10; ++i)
            cards.push_back(Sprite::FromPixels(Gradient(128, 128, i), 128.0f / 0.96f));  // 96 px on screen
        GameObject* column = world.CreateObject("Column");
        for (int i = 0; i < 299; ++i) {
            GameObject* card = world.CreateObject("Card" + std::to_string(i), column);
            // 23 columns by 13 rows make exactly 299 cards, with x from -9 to 9.04 and y from -4.8
            // to 4.8. The steps of 0.82 and 0.8 are smaller than the 0.96 card, so neighbours
            // overlap and their transparent corners have to be blended.
            const float x = static_cast<float>(i % 23) * 0.82f - 9.0f,
                        y = static_cast<float>(i / 23) * 0.8f - 4.8f;
            card->transform()->SetPosition({x, y, 0});
            card->transform()->SetLocalEulerAngles({0, 0, (i % 50 == 0) ? 8.0f : 0.0f});  // a few wobbling
            card->AddComponent<SpriteRenderer>()->SetSprite(cards[static_cast<size_t>(i % 10)]);
        }

        layout.fontSize = 30;
        layout.box = {260, 40};
        layout.alignment = TextAnchor::MiddleCenter;
        system.AddPass(100, [this](DrawList& list, glm::ivec2) {
            // Drops the handles of the previous run; without it the list would grow by 60 with
            // every frame drawn.
            labelTextures.clear();
            for (int i = 0; i < 60; ++i) {
                const TextCache::Entry& e = cache.Get("Activity " + std::to_string(i + 1), layout);
                labelTextures.push_back(e.texture);
                // Label places are in pixels, unlike the cards' world units: 6 columns start at x
                // 30 to 1630 and 10 rows at y 20 to 965, so the 260x40 boxes stay inside
                // 1920x1080.
                const float x = static_cast<float>(i % 6) * 320.0f + 30.0f,
                            y = static_cast<float>(i / 6) * 105.0f + 20.0f;
                list.AddRect(e.texture.get(), {x + e.offset.x, y + e.offset.y, e.size.x, e.size.y},
                             {0, 0, 1, 1}, Color::FromBytes(40, 40, 90));
            }
        });
    }
};

// The menu screen on a headless 1920x1080 renderer, as both headless benchmarks use it.
struct HeadlessMenu {
    // The order of these members matters: each is built from the ones above it, and they are
    // destroyed in reverse, so the screen and the system go before the renderer and the world they
    // use.
    HeadlessHost host;
    std::unique_ptr<HeadlessRenderer> renderer = MakeRenderer();
    RenderSystem system{host.world(), *renderer};
    // Holds nothing but 0; its initialiser runs AddWorldPass after the system exists and before
    // the screen adds its label pass.
    int worldPass = (AddWorldPass(system), 0);
    MenuScreen screen{host.world(), system};
    // Runs before the members are destroyed, so the current renderer never points at a freed one.
    ~HeadlessMenu() { Renderer::SetCurrent(nullptr); }

    static std::unique_ptr<HeadlessRenderer> MakeRenderer() {
        RegisterRenderTypes();
        auto r = HeadlessRenderer::Create(1920, 1080);
        Renderer::SetCurrent(r.get());
        return r;
    }
};

void BM_HeadlessMenuFrame(benchmark::State& state) {
    HeadlessMenu menu;
    menu.system.SetDamageDrawing(false);
    menu.system.RenderNow();
    for (auto _ : state) {
        menu.system.RenderNow();  // every frame drawn in full
    }
    state.counters["commands"] = static_cast<double>(menu.system.lastDrawList().commands().size());
    state.counters["rasterizations"] = static_cast<double>(menu.screen.cache.rasterizations());
}
BENCHMARK(BM_HeadlessMenuFrame)->Unit(benchmark::kMillisecond);

// One card of the menu moving a pixel a frame (a pulse, a dragged sticker): drawn whole (0) or only
// where it changed (1).
void BM_HeadlessMenuOneCardMoves(benchmark::State& state) {
    HeadlessMenu menu;
    menu.system.SetDamageDrawing(state.range(0) != 0);
    menu.system.RenderNow();
    Transform* card = menu.host.world().FindByPath("Column/Card40")->transform();
    const glm::vec3 home = card->position();
    float dx = 0;
    for (auto _ : state) {
        dx = dx > 1 ? 0 : dx + 0.05f;  // a pixel at 20 per unit
        card->SetPosition(home + glm::vec3(dx, 0, 0));
        menu.system.RenderNow();
    }
    int64_t area = 0;
    for (const RectInt& r : menu.system.damage().damage())
        area += static_cast<int64_t>(r.w) * r.h;
    state.counters["redrawn"] = static_cast<double>(area) / (1920.0 * 1080.0);
}
BENCHMARK(BM_HeadlessMenuOneCardMoves)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_HeadlessUnchangedFrame(benchmark::State& state) {
    HeadlessMenu menu;
    menu.host.Step();
    for (auto _ : state) {
        menu.host.Step();  // a whole engine frame over a static menu
    }
    // Compared with the number of iterations, this tells how many of the static frames were really
    // drawn.
    state.counters["draws"] = static_cast<double>(menu.renderer->drawCount());
    state.counters["rasterizations"] = static_cast<double>(menu.screen.cache.rasterizations());
}
BENCHMARK(BM_HeadlessUnchangedFrame)->Unit(benchmark::kMicrosecond);

void BM_TextCacheUnchangedLabels(benchmark::State& state) {
    // Nothing is drawn here, so a tiny renderer will do; it is made current before the cache is
    // first asked for a texture.
    auto renderer = HeadlessRenderer::Create(64, 64);
    Renderer::SetCurrent(renderer.get());
    TextCache cache;
    TextLayout layout;
    layout.fontSize = 30;
    layout.box = {260, 40};
    std::vector<std::string> labels;
    for (int i = 0; i < 60; ++i)
        labels.push_back("Activity " + std::to_string(i + 1));
    // One iteration is 60 lookups. The first round meets an empty cache inside the timing, and the
    // counter below tells whether later rounds rasterized anything again.
    for (auto _ : state) {
        for (const auto& label : labels)
            benchmark::DoNotOptimize(cache.Get(label, layout).texture.get());
    }
    state.counters["rasterizations"] = static_cast<double>(cache.rasterizations());
    Renderer::SetCurrent(nullptr);
}
BENCHMARK(BM_TextCacheUnchangedLabels)->Unit(benchmark::kMicrosecond);

void BM_WindowMenuFrame(benchmark::State& state) {
    // Checked before anything is built, so a machine without a display reports a skip instead of a
    // failure to open the window.
    if (!SDL_getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY (run under Xvfb)");
        return;
    }
    HeadlessHost host;
    RegisterRenderTypes();
    Window::Options options;
    options.width = 1920;
    options.height = 1080;
    options.vsync = false;  // measure drawing, not waiting
    auto window = Window::Create(options);
    if (!window) {
        state.SkipWithError("no window");
        return;
    }
    // Set before the screen is built and the first frame is drawn, and cleared at the end while
    // the window, which owns this renderer, still exists.
    Renderer::SetCurrent(&window->renderer());
    RenderSystem system(host.world(), window->renderer());
    AddWorldPass(system);
    MenuScreen screen(host.world(), system);
    system.RenderNow();
    for (auto _ : state) {
        system.RenderNow();
        // Wait for the GPU so the time is the frame's, not the queue's.
        SDL_RenderFlush(window->renderer().sdlRenderer());
    }
    state.SetLabel(window->renderer().Name());
    state.counters["commands"] = static_cast<double>(system.lastDrawList().commands().size());
    Renderer::SetCurrent(nullptr);
}
BENCHMARK(BM_WindowMenuFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tamsolo

BENCHMARK_MAIN();

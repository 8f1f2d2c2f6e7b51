// Opens the real window, draws a background, a few pictures and labels from assets/, and keeps it on
// screen for a while so it can be looked at or captured:
//   Xvfb :99 & DISPLAY=:99 build/bench/render_window_check 5 & sleep 3; import -window root /tmp/x.png

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/engine/headless_host.h"
#include "platform/engine/transform.h"
#include "platform/render/camera.h"
#include "platform/render/register_types.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_cache.h"
#include "platform/render/window.h"
#include "platform/render/world_pass.h"

// Sets up a headless world, a real window and a render system, fills the scene, then steps the
// host until the time is up. The sprites go through the world pass, while the label is added by a
// separate pass of order 100. The window owns the renderer that the system and the
// current-renderer pointer refer to, so it has to outlive both. Bad options end the program with
// 2, a window that can't be created with 1.
int main(int argc, char** argv) {
    using namespace tamsolo;
    // Text that doesn't start with a number gives 0 here, and the frame loop then ends at once.
    // The same argument is also passed on to ParseArgs with the rest.
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
    HeadlessHost host;
    RegisterRenderTypes();
    std::vector<std::string> args(argv + 1, argv + argc);
    Window::Options options;
    std::string error;
    if (!Window::ParseArgs(args, options, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    auto window = Window::Create(options);
    if (!window) return 1;
    Renderer::SetCurrent(&window->renderer());
    RenderSystem system(host.world(), window->renderer());
    AddWorldPass(system);

    World& world = host.world();
    GameObject* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->SetOrthographicSize(3.6f);  // 720 lines: 100 pixels per unit

    auto place = [&](const char* path, glm::vec3 at, float scale, float degrees, Color tint, int order) {
        GameObject* o = world.CreateObject(path);
        o->transform()->SetPosition(at);
        o->transform()->SetLocalScale({scale, scale, 1});
        o->transform()->SetLocalEulerAngles({0, 0, degrees});
        auto* r = o->AddComponent<SpriteRenderer>();
        r->SetSprite(Sprite::Load(path));
        r->SetColor(tint);
        r->SetSortingOrder(order);
    };
    // At 100 pixels per unit a 1280 pixel wide view spans 12.8 units, so this scale stretches a
    // picture 9.6 units wide to fill it. Order -1 keeps it behind the pictures, which use 0.
    place("Assets/Images/bg_01", {0, 0, 0}, 12.8f / 9.6f, 0, Color::White(), -1);
    place("UI/play", {0, 0.5f, 0}, 1.2f, 0, Color::White(), 0);
    place("UI/lock", {-4, -1.5f, 0}, 1, 15, Color::White(), 0);
    place("UI/next", {4, -1.5f, 0}, 1, 0, {1, 1, 1, 0.5f}, 0);
    place("Stickers/star", {-4, 2, 0}, 1, -20, {1, 0.4f, 0.4f, 1}, 0);
    place("Missing/picture", {4, 2, 0}, 1, 0, Color::White(), 0);

    TextCache& cache = TextCache::Shared();
    TextLayout layout;
    layout.fontSize = 48;
    layout.box = {1280, 120};
    layout.alignment = TextAnchor::MiddleCenter;
    // Holds the label's texture between frames, because the draw list is given only a raw pointer
    // to it.
    std::shared_ptr<Texture> label;
    system.AddPass(100, [&](DrawList& list, glm::ivec2 size) {
        // The box follows the output width, so the centred text stays in the middle at other
        // window sizes.
        layout.box.x = static_cast<float>(size.x);
        const TextCache::Entry& e = cache.Get("Tamsolo Academy", layout);
        label = e.texture;
        // The 120 high box starts 130 before size.y: in a 720 high output it runs from 590 to 710.
        list.AddRect(e.texture.get(),
                     {e.offset.x, static_cast<float>(size.y) - 130 + e.offset.y, e.size.x, e.size.y},
                     {0, 0, 1, 1}, Color::FromBytes(60, 30, 120));
    });

    std::printf("renderer %s, vsync %s, refresh %d Hz, output %dx%d\n", window->renderer().Name().c_str(),
                window->vsync() ? "yes" : "no", window->refreshRate(), window->OutputSize().x,
                window->OutputSize().y);
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000);
    while (SDL_GetTicks64() < end) {
        SDL_PumpEvents();  // keeps the window alive; reading events is the input layer's job
        host.Step();
        SDL_Delay(16);
    }
    std::printf("frames drawn %llu, skipped %llu\n", static_cast<unsigned long long>(system.framesDrawn()),
                static_cast<unsigned long long>(system.framesSkipped()));
    // The window is destroyed when main returns, so the current renderer is cleared first and
    // can't be left dangling.
    Renderer::SetCurrent(nullptr);
    return 0;
}

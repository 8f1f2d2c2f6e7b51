#include "platform/render/window.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <string>

#include "platform/engine/log.h"

namespace tamsolo {

namespace {

bool ParseSize(std::string_view text, int& w, int& h) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    auto number = [](std::string_view s, int& out) {
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc() && end == s.data() + s.size() && out >= 64 && out <= 16384;
    };
    return number(text.substr(0, x), w) && number(text.substr(x + 1), h);
}

}  // namespace

std::string Window::GlRendererName() {
    if (!SDL_GL_GetCurrentContext()) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return {};
    const unsigned char* name = getString(0x1F01);  // GL_RENDERER
    return name ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

bool Window::IsCpuRasteriser(const std::string& glRenderer) {
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
        if (glRenderer.find(soft) != std::string::npos) return true;
    }
    return false;
}

bool Window::ParseArgs(const std::vector<std::string>& args, Options& options, std::string* error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--fullscreen") {
            options.fullscreen = true;
            continue;
        }
        std::string_view size;
        if (arg == "--size") {
            if (i + 1 >= args.size()) {
                if (error) *error = "--size needs a value such as 1280x720";
                return false;
            }
            size = args[++i];
        } else if (arg.rfind("--size=", 0) == 0) {
            size = std::string_view(arg).substr(7);
        } else {
            continue;
        }
        int w = 0, h = 0;
        if (!ParseSize(size, w, h)) {
            if (error)
                *error = "--size wants WIDTHxHEIGHT (64 to 16384 each), not \"" + std::string(size) + "\"";
            return false;
        }
        // The screens are laid out for landscape.
        options.width = std::max(w, h);
        options.height = std::min(w, h);
    }
    return true;
}

std::unique_ptr<Window> Window::Create(const Options& options) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("window: no video: ") + SDL_GetError());
        return nullptr;
    }
    // Without a display SDL falls back to drivers that show nothing; only a driver asked for by name may.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        Log::Error("window: there is no display to show a window on");
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");

    using Drawing = Options::Drawing;
    // The window is made once with the flags of the renderer it will carry: SDL would otherwise make
    // it again (a second map) when a GL renderer is put on it.
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.drawing != Drawing::Software) flags |= SDL_WINDOW_OPENGL;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int width = std::max(options.width, options.height);
    int height = std::min(options.width, options.height);
    // No larger than the screen: a window past it only costs memory nobody sees.
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        width = std::min(width, usable.w);
        height = std::min(height, usable.h);
    }
    SDL_Window* sdlWindow = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                             SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!sdlWindow && (flags & SDL_WINDOW_OPENGL)) {
        Log::Warning(std::string("window: no GL window (") + SDL_GetError() + "); drawing in software");
        flags &= ~static_cast<Uint32>(SDL_WINDOW_OPENGL);
        sdlWindow = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     width, height, flags);
    }
    if (!sdlWindow) {
        Log::Error(std::string("window: cannot open: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(sdlWindow, 320, 180);

    SDL_Renderer* sdlRenderer = nullptr;
    std::string gl, why;
    if (flags & SDL_WINDOW_OPENGL) {
        Uint32 rendererFlags =
            SDL_RENDERER_ACCELERATED | (options.vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u);
        sdlRenderer = SDL_CreateRenderer(sdlWindow, -1, rendererFlags);
        if (!sdlRenderer) {
            why = std::string("no accelerated renderer: ") + SDL_GetError();
        } else {
            gl = GlRendererName();
            // A CPU rasteriser costs far more processor and memory than SDL's own software drawing.
            if (options.drawing == Drawing::Probe && IsCpuRasteriser(gl)) {
                why = gl + " is a CPU rasteriser";
                SDL_DestroyRenderer(sdlRenderer);
                sdlRenderer = nullptr;
                gl.clear();
            }
        }
    } else {
        why = "asked for";
    }
    if (!sdlRenderer) {
        // Left to itself SDL would put the window's pixels on a GL texture: the very stack this avoids,
        // and a second window.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        sdlRenderer = SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdlRenderer) {
        Log::Error(std::string("window: cannot draw: ") + SDL_GetError());
        SDL_DestroyWindow(sdlWindow);
        return nullptr;
    }

    std::unique_ptr<Window> window(new Window());
    window->window_ = sdlWindow;
    window->renderer_ = std::make_unique<SdlRenderer>(sdlRenderer, /*keepsFrame=*/false);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdlRenderer, &info);
    // A CPU rasteriser (a virtual display, a machine without a GPU driver) never waits for a display,
    // whatever the flags say; elsewhere the timing of a few presents tells.
    const bool asked = options.vsync && (info.flags & SDL_RENDERER_PRESENTVSYNC) &&
                       !(info.flags & SDL_RENDERER_SOFTWARE) && !IsCpuRasteriser(gl);
    window->vsync_ = asked && window->MeasureVsync();
    const glm::ivec2 size = window->OutputSize();
    Log::Info(
        "window: " + std::to_string(size.x) + "x" + std::to_string(size.y) + ", " +
        window->renderer_->Name() + (gl.empty() ? "" : " (" + gl + ")") +
        (why.empty() ? "" : " (" + why + ")") +
        (window->vsync_ ? ", vsync at " + std::to_string(window->refreshRate()) + " Hz" : ", no vsync"));
    return window;
}

bool Window::software() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer_->sdlRenderer(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

Window::~Window() {
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
}

int Window::refreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

bool Window::MeasureVsync() {
    // A driver may accept the vsync flag and still return at once (a virtual display, a software GL);
    // timing a few presents tells. Waiting presents take close to a refresh period each.
    SDL_Renderer* r = renderer_->sdlRenderer();
    constexpr int kFrames = 6;
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);  // the first present may wait for the window to show
    const Uint64 start = SDL_GetPerformanceCounter();
    for (int i = 0; i < kFrames; ++i) {
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
    }
    const double seconds = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
    const double period = 1.0 / refreshRate();
    return seconds / kFrames > period * 0.5;
}

}  // namespace tamsolo

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/sdl_renderer.h"

struct SDL_Window;

namespace tamsolo {

/// The desktop window with its SDL renderer. It never reads SDL events: the input layer polls them
/// (through sdlWindow()) and tells the window about resizes only through SDL itself.
class Window {
public:
    struct Options {
        std::string title = "Tamsolo Academy";
        int width = 1280;
        int height = 720;
        bool fullscreen = false;  ///< desktop fullscreen
        bool resizable = true;
        bool vsync = true;  ///< ask for presents synchronised with the display
        /// How to draw. Probe opens GL and keeps it unless its driver is a CPU rasteriser, in which case
        /// the same window draws in software; Gl and Software make the window for that renderer alone.
        enum class Drawing { Probe, Gl, Software } drawing = Drawing::Probe;
    };

    /// Reads "--fullscreen" and "--size WxH" / "--size=WxH" into `options`; other arguments are left for
    /// others. A size taller than wide is turned to landscape. False with `error` set on a bad size.
    static bool ParseArgs(const std::vector<std::string>& args, Options& options,
                          std::string* error = nullptr);

    /// Opens the window and its renderer as `options.drawing` asks (falling back to software when GL
    /// cannot start); nullptr with an error line when SDL has no video.
    static std::unique_ptr<Window> Create(const Options& options);

    /// The current GL context's renderer name ("llvmpipe (LLVM 15.0.6, 256 bits)"), empty without one.
    static std::string GlRendererName();
    /// True for a GL renderer that rasterises on the CPU, which costs far more than SDL's software drawing.
    static bool IsCpuRasteriser(const std::string& glRenderer);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdlWindow() const { return window_; }
    SdlRenderer& renderer() { return *renderer_; }
    /// True when presents really wait for the display; otherwise the frame loop must sleep itself.
    bool vsync() const { return vsync_; }
    /// True when the window draws with SDL's software renderer.
    bool software() const;
    /// The display's refresh rate in Hz (60 when SDL does not know).
    int refreshRate() const;
    /// The drawable size in pixels (may differ from the window size on high-density screens).
    glm::ivec2 OutputSize() const { return renderer_->OutputSize(); }

private:
    Window() = default;
    bool MeasureVsync();

    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    bool vsync_ = false;
};

}  // namespace tamsolo

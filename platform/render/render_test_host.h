#pragma once

#include <filesystem>
#include <memory>

#include "platform/engine/headless_host.h"
#include "platform/render/headless_renderer.h"
#include "platform/render/render_system.h"

namespace tamsolo {

/// The engine's headless host plus drawing: a headless renderer (current while the host lives), a
/// RenderSystem with the world pass, and pixel access to the last drawn frame.
class RenderTestHost {
public:
    struct Options {
        HeadlessHost::Options engine;
        int width = 1920;
        int height = 1080;
    };

    RenderTestHost();
    explicit RenderTestHost(Options options);
    ~RenderTestHost();
    RenderTestHost(const RenderTestHost&) = delete;
    RenderTestHost& operator=(const RenderTestHost&) = delete;

    HeadlessHost& host() { return *host_; }
    World& world() { return host_->world(); }
    Log::Capture& log() { return host_->log(); }
    HeadlessRenderer& renderer() { return *renderer_; }
    RenderSystem& renderSystem() { return *system_; }

    /// Runs frames (drawing those that changed).
    void Step(int frames = 1) { host_->Step(frames); }
    /// The pixel at x, y of the last drawn frame, in window pixels from the top left.
    Color Pixel(int x, int y);
    /// The whole last drawn frame.
    PixelBuffer Frame();
    /// Writes the last drawn frame as a PNG; false with an error line on failure.
    bool SaveScreenshot(const std::filesystem::path& path);

private:
    const PixelBuffer& LastFrame();

    std::unique_ptr<HeadlessHost> host_;
    std::unique_ptr<HeadlessRenderer> renderer_;
    std::unique_ptr<RenderSystem> system_;
    Renderer* previousRenderer_ = nullptr;
    PixelBuffer frame_;
    uint64_t frameDrawCount_ = 0;
    uint64_t frameVersion_ = 0;
};

}  // namespace tamsolo

/*
 * Builds a world, an off-screen renderer and a render system for tests, and serves pixels from a
 * cached frame. Pixel, Frame and SaveScreenshot all go through LastFrame, which captures again
 * only when the draw count or the world's version has moved.
 */
#include "platform/render/render_test_host.h"

#include "platform/render/image_file.h"
#include "platform/render/register_types.h"
#include "platform/render/world_pass.h"

namespace tamsolo {

RenderTestHost::RenderTestHost() : RenderTestHost(Options{}) {}

RenderTestHost::RenderTestHost(Options options) {
    host_ = std::make_unique<HeadlessHost>(options.engine);
    RegisterRenderTypes();
    renderer_ = HeadlessRenderer::Create(options.width, options.height);
    // Without a renderer system_ stays null, and LastFrame then returns the empty frame_, so Pixel
    // gives transparent black.
    if (!renderer_) return;
    previousRenderer_ = Renderer::Current();
    Renderer::SetCurrent(renderer_.get());
    system_ = std::make_unique<RenderSystem>(host_->world(), *renderer_);
    AddWorldPass(*system_);
}

RenderTestHost::~RenderTestHost() {
    // Goes first because its destructor removes its system from the world and it holds references
    // to both world and renderer.
    system_.reset();
    // The world goes before the renderer: components may still hold textures it made.
    host_.reset();
    // Puts the earlier renderer back only if this one is still current, so one set in the meantime
    // stays.
    if (Renderer::Current() == renderer_.get()) Renderer::SetCurrent(previousRenderer_);
    renderer_.reset();
}

const PixelBuffer& RenderTestHost::LastFrame() {
    if (!system_) return frame_;
    // Read again only when something was drawn or changed since the last read.
    if (frame_.empty() || frameDrawCount_ != renderer_->drawCount() ||
        frameVersion_ != world().changeVersion()) {
        frame_ = system_->CaptureFrame();
        // Taken after the capture, which may itself draw: if it moves the count from 4 to 5,
        // storing 5 lets the next call reuse the frame.
        frameDrawCount_ = renderer_->drawCount();
        frameVersion_ = world().changeVersion();
    }
    return frame_;
}

PixelBuffer RenderTestHost::Frame() {
    return LastFrame();
}

Color RenderTestHost::Pixel(int x, int y) {
    return LastFrame().At(x, y);
}

bool RenderTestHost::SaveScreenshot(const std::filesystem::path& path) {
    std::string error;
    if (!SaveImageFile(LastFrame(), path, ImageFormat::Png, &error)) {
        Log::Error("cannot save the screenshot " + path.string() + ": " + error);
        return false;
    }
    return true;
}

}  // namespace tamsolo

#include "platform/render/render_system.h"

#include <algorithm>

namespace tamsolo {

RenderSystem::RenderSystem(World& world, Renderer& renderer)
    : world_(world),
      renderer_(renderer),
      budget_(world.services().Get<SpriteTextureBudget>()),
      slot_(world.services(), this) {
    systemId_ = world_.AddSystem(FramePhase::Render, [this] { RenderIfNeeded(); });
}

RenderSystem::~RenderSystem() {
    world_.RemoveSystem(systemId_);
}

RenderSystem* RenderSystem::Current() {
    return World::FindCurrent<RenderSystem>();
}

RenderSystem::PassId RenderSystem::AddPass(int order, Pass pass) {
    const PassId id = nextPassId_++;
    auto at = std::upper_bound(passes_.begin(), passes_.end(), order,
                               [](int o, const Entry& e) { return o < e.order; });
    passes_.insert(at, Entry{id, order, std::move(pass)});
    redrawRequested_ = true;
    return id;
}

void RenderSystem::RemovePass(PassId id) {
    std::erase_if(passes_, [id](const Entry& e) { return e.id == id; });
    redrawRequested_ = true;
}

void RenderSystem::SetClearColor(const Color& c) {
    if (c == clearColor_) return;
    clearColor_ = c;
    redrawRequested_ = true;
}

bool RenderSystem::NeedsFrame() const {
    return !drawnOnce_ || redrawRequested_ || world_.changeVersion() != drawnVersion_ ||
           renderer_.OutputSize() != drawnSize_;
}

void RenderSystem::Build() {
    list_.Clear();
    const glm::ivec2 size = renderer_.OutputSize();
    // Passes may note changes of their own while drawing (a layout settling); the version taken before
    // them lets such a change draw once more next frame rather than be lost.
    drawnVersion_ = world_.changeVersion();
    drawnSize_ = size;
    redrawRequested_ = false;
    for (const Entry& entry : passes_)
        entry.pass(list_, size);
}

bool RenderSystem::RenderIfNeeded() {
    if (!NeedsFrame()) {
        ++framesSkipped_;
        return false;
    }
    RenderNow();
    return true;
}

void RenderSystem::SetDamageDrawing(bool on) {
    damageDrawing_ = on;
    RequestFullRedraw();
}

void RenderSystem::RenderNow() {
    Build();
    // Compared every frame, so that the last frame is known when damage drawing is turned on.
    const std::vector<RectInt>& damage = damage_.Update(list_, drawnSize_, clearColor_);
    if (damageDrawing_ && renderer_.KeepsDrawn()) {
        // Nothing to draw when the picture came out the same.
        if (!damage.empty()) {
            renderer_.DrawDamaged(list_, clearColor_, damage);
            renderer_.PresentDamaged(damage);
        }
    } else {
        renderer_.Render(list_, clearColor_);
    }
    drawnOnce_ = true;
    budget_.Trim();
    ++framesDrawn_;
}

PixelBuffer RenderSystem::CaptureFrame() {
    if (NeedsFrame()) RenderNow();
    if (renderer_.KeepsFrame()) return renderer_.ReadPixels();
    // A window's frame is gone after it was shown: draw the same list again and read it before any
    // present (the screen keeps showing the frame already there).
    renderer_.Draw(list_, clearColor_);
    return renderer_.ReadPixels();
}

}  // namespace tamsolo

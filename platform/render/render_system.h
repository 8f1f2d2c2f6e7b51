#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/world.h"
#include "platform/render/damage.h"
#include "platform/render/draw_list.h"
#include "platform/render/pixel_buffer.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

namespace tamsolo {

/// Draws a world each frame (at FramePhase::Render) through its passes, and skips the frame entirely when
/// nothing changed: same World::changeVersion(), same output size and no RequestRedraw() since the last
/// drawn frame. So anything that changes the picture must move the version (World::NoteChange, which the
/// engine's setters and this layer's components call) or ask for a redraw.
/// On a renderer that keeps its pixels (the software one) a drawn frame redraws and shows only what
/// differs from the last one (DamageTracker); elsewhere the whole frame.
class RenderSystem {
public:
    /// Adds to `list` what the pass draws, in window pixels for an output of `outputSize`.
    using Pass = std::function<void(DrawList& list, glm::ivec2 outputSize)>;
    using PassId = int;

    /// Hooks into the world's Render phase; both must outlive this object.
    RenderSystem(World& world, Renderer& renderer);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    /// Passes run in ascending order (equal orders in the order added). World cameras draw at
    /// kWorldPassOrder; UI canvases add theirs later. A pass only reads the world: a change it notes
    /// while drawing makes the next frame draw again.
    PassId AddPass(int order, Pass pass);
    void RemovePass(PassId id);
    static constexpr int kWorldPassOrder = 0;

    /// Makes the next frame draw even if nothing else changed (an animation not seen by the world).
    void RequestRedraw() { redrawRequested_ = true; }
    /// Makes the next frame draw the whole screen: what it shows is no longer known (exposed, restored).
    void RequestFullRedraw() {
        redrawRequested_ = true;
        damage_.Invalidate();
    }
    /// Whether frames redraw only what changed where the renderer allows (on unless turned off); off,
    /// every frame is drawn whole.
    void SetDamageDrawing(bool on);
    bool damageDrawing() const { return damageDrawing_; }
    /// What the last drawn frame redrew: the damaged rectangles (the whole screen for a full frame).
    const DamageTracker& damage() const { return damage_; }
    /// The colour under everything (cameras then paint their backgrounds).
    void SetClearColor(const Color& c);

    /// Whether the screen shows other than the world as it is now (never drawn, changed since, a redraw
    /// asked for, another size).
    bool NeedsFrame() const;
    /// What the Render phase calls: draws when needed; true when it drew.
    bool RenderIfNeeded();
    /// Builds and draws a frame now, whatever changed.
    void RenderNow();
    /// The current screen: the last drawn frame (one is drawn first if none was or the world changed).
    PixelBuffer CaptureFrame();

    uint64_t framesDrawn() const { return framesDrawn_; }
    uint64_t framesSkipped() const { return framesSkipped_; }
    const DrawList& lastDrawList() const { return list_; }
    Renderer& renderer() { return renderer_; }
    World& world() { return world_; }

    /// The system of the current world, nullptr when none is installed.
    static RenderSystem* Current();

private:
    struct Entry {
        PassId id;
        int order;
        Pass pass;
    };
    void Build();

    World& world_;
    Renderer& renderer_;
    SpriteTextureBudget& budget_;  // the world's, found once
    World::SystemId systemId_ = 0;
    std::vector<Entry> passes_;
    PassId nextPassId_ = 1;
    DrawList list_;
    DamageTracker damage_;
    bool damageDrawing_ = true;
    Color clearColor_ = Color::Black();
    bool drawnOnce_ = false;
    bool redrawRequested_ = false;
    uint64_t drawnVersion_ = 0;
    glm::ivec2 drawnSize_{0, 0};
    uint64_t framesDrawn_ = 0;
    uint64_t framesSkipped_ = 0;
    ScopedService<RenderSystem> slot_;
};

}  // namespace tamsolo

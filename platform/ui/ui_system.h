#pragma once

#include <glm/vec2.hpp>

#include "platform/engine/world.h"
#include "platform/render/draw_list.h"
#include "platform/render/render_system.h"
#include "platform/ui/event_system.h"
#include "platform/ui/focus_navigator.h"

namespace tamsolo {

/// The UI's place in the frame: pointer events in FramePhase::Input (install it after the InputSystem,
/// whose step must come first), canvas fitting and layout in FramePhase::Layout, and a draw pass after
/// the world cameras that paints every root canvas by sortingOrder, and the keys' focus (FocusNavigator)
/// after the pointer events, with its ring drawn over everything.
class UiSystem {
public:
    static constexpr int kUiPassOrder = RenderSystem::kWorldPassOrder + 100;
    /// The focus ring, over every canvas.
    static constexpr int kFocusPassOrder = kUiPassOrder + 50;

    /// `render` may be null (no drawing, engine-only tests); both must outlive this object.
    explicit UiSystem(World& world, RenderSystem* render = nullptr);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    /// The current world's system: the most recently made one still alive.
    static UiSystem* Current();
    EventSystem& eventSystem() { return events_; }
    FocusNavigator& focus() { return focus_; }

    /// Fits root canvases to the screen and lays them out, when anything changed since the last time (or
    /// always with `force`).
    void UpdateLayout(bool force = false);
    /// Lays out now whatever changed: code that reads positions right after building UI calls it.
    static void ForceUpdateCanvases();

    /// Paints every root canvas into `list` for an output of `outputSize` pixels.
    static void DrawCanvases(DrawList& list, glm::ivec2 outputSize);

private:
    static void LayoutAll(glm::ivec2 screen);

    World& world_;
    RenderSystem* render_;
    EventSystem events_;
    FocusNavigator focus_;
    World::SystemId inputStep_ = 0;
    World::SystemId layoutStep_ = 0;
    RenderSystem::PassId pass_ = 0;
    RenderSystem::PassId focusPass_ = 0;
    uint64_t laidOutVersion_ = 0;
    glm::ivec2 laidOutScreen_{0, 0};
    ScopedService<UiSystem> slot_;
};

}  // namespace tamsolo

#pragma once

#include <functional>
#include <vector>

#include "platform/engine/world.h"
#include "platform/input/input_source.h"

namespace tamsolo {

/// Runs input at the start of every frame (FramePhase::Input): polls each source, then Input::ProcessFrame,
/// which forwards focus and pause changes to the world. Install it before anything else that reads input
/// in that phase (the UI's event system), since steps of one phase run in the order added.
class InputSystem {
public:
    /// Resets Input; `world` must outlive this object.
    explicit InputSystem(World& world);
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    /// Sources are not owned and must stay alive until removed (or until this object goes).
    void AddSource(InputSource& source);
    void RemoveSource(InputSource& source);

    /// Asked after each poll: while it returns true (what is on screen is not what a press would reach —
    /// a window uncovered but not drawn again, a screen changed since its last frame), new presses are
    /// dropped, so a tap on a black or stale window presses nothing unseen.
    void DropPressesWhile(std::function<bool()> screenStale) { screenStale_ = std::move(screenStale); }

    /// What the frame step does; public for hosts that drive input by hand.
    void PollAndProcess();

private:
    std::function<bool()> screenStale_;
    World& world_;
    World::SystemId systemId_ = 0;
    std::vector<InputSource*> sources_;
};

}  // namespace tamsolo

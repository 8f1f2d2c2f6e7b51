#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/input/scripted_input.h"

namespace tamsolo {

class GameObject;
class World;

/// Script steps in UI terms, queued as touches on a ScriptedInput (tests and the app's --script runner).
/// Design points are on the 1920×1080 canvas with the origin at the top left, x right, y down; they map
/// to the screen the way a default canvas (scaled by height) maps them.
class UiScriptDriver {
public:
    /// `frameTime` is how long a frame lasts, to spread drags over time; both must outlive this object.
    UiScriptDriver(World& world, ScriptedInput& input, float frameTime);

    /// Queues a press in one frame and a release in the next at the centre of the object's rectangle on
    /// screen (whatever is on top there gets the touch, as with a finger). False, with an error line, when
    /// no active UI object is at `path`.
    bool Click(std::string_view path);
    /// Queues a tap at a design point.
    void Tap(glm::vec2 designPoint);
    /// Queues a touch that goes down at the first design point, passes through the others and is lifted at
    /// the last after `seconds`.
    void Drag(const std::vector<glm::vec2>& designPoints, float seconds);

    /// The screen point (pixels, origin bottom left) of the centre of a UI object's rectangle, laying out
    /// first; empty when it has no rectangle.
    static std::optional<glm::vec2> ScreenCentreOf(const GameObject& object);
    /// A design point as a screen point on the current screen.
    static glm::vec2 DesignToScreen(glm::vec2 designPoint);

private:
    World& world_;
    ScriptedInput& input_;
    float frameTime_;
};

}  // namespace tamsolo

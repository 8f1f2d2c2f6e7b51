#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/scripted_input.h"
#include "platform/ui/ui_script.h"

namespace tamsolo {

class GameObject;
class World;

/// Script steps in UI terms, queued as touches and keys on a ScriptedInput: the one driver under the
/// tests' context and the app's --script runner. Design points are on the 1920×1080 canvas with the
/// origin at the top left, x right, y down; they map to the screen the way a default canvas (scaled by
/// height) maps them.
///
/// Paths are read under a reference object (SetRef), unless they start with '/'. A step that cannot be
/// carried out says why, naming the path and what was there instead.
class UiScriptDriver {
public:
    /// `frameTime` is how long a frame lasts, to spread drags over time; both must outlive this object.
    UiScriptDriver(World& world, ScriptedInput& input, float frameTime);

    /// Later relative paths are read under `path` (itself read as a path, so a relative one nests);
    /// "" or "/" goes back to the top.
    void SetRef(std::string_view path);
    const std::string& ref() const { return ref_; }
    /// The path from the top that `path` names.
    std::string FullPath(std::string_view path) const;
    GameObject* Find(std::string_view path) const;

    /// Queues a press in one frame and a release in the next where the object is on screen (whatever is
    /// on top there gets the touch, as with a finger): the centre of a UI rectangle, or a world object
    /// through the main camera. Empty when queued; otherwise why not, with nothing queued: the path does
    /// not resolve, the object is hidden or off screen, or a UI object takes no press or is not
    /// interactable.
    std::string Click(std::string_view path);
    /// Empty when the object at `path` is in the state (for Text: shows `text`); otherwise what was there.
    std::string Check(std::string_view path, ScriptStep::Expectation state, std::string_view text = {}) const;

    /// Queues a tap at a design point.
    void Tap(glm::vec2 designPoint);
    /// Queues a touch that goes down at the first design point, passes through the others and is lifted at
    /// the last after `seconds`.
    void Drag(const std::vector<glm::vec2>& designPoints, float seconds);
    /// A finger held down, moved and lifted at design points, one frame each.
    void TouchDown(glm::vec2 designPoint, int finger = 0);
    void TouchMove(glm::vec2 designPoint, int finger = 0);
    void TouchUp(glm::vec2 designPoint, int finger = 0);
    ScriptedInput& input() { return input_; }
    /// Whether every queued input step has been applied.
    bool idle() const { return input_.idle(); }

    /// The screen point (pixels, origin bottom left) of the centre of a UI object's rectangle, laying out
    /// first; empty when it has no rectangle.
    static std::optional<glm::vec2> ScreenCentreOf(const GameObject& object);
    /// Where an object is on the screen: the centre of a UI rectangle, or a world object's position
    /// through the main camera. Empty when it is neither, hidden, or behind the camera.
    static std::optional<glm::vec2> ScreenPointOf(const GameObject& object);
    /// A design point as a screen point on the current screen.
    static glm::vec2 DesignToScreen(glm::vec2 designPoint);

private:
    /// For a path that does not resolve: the deepest part that does and what is under it.
    std::string DescribeMiss(const std::string& full) const;

    World& world_;
    ScriptedInput& input_;
    float frameTime_;
    std::string ref_;
};

}  // namespace tamsolo

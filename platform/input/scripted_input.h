#pragma once

#include <deque>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "platform/input/input_event.h"
#include "platform/input/input_source.h"
#include "platform/input/key_code.h"

namespace tamsolo {

/// Input from a script (tests, the app's --script runner). Every step is one frame: each Poll hands the
/// next step's events to Input, so a touch goes down in one frame and moves or lifts in later ones.
/// Positions are screen pixels, origin bottom left.
class ScriptedInput : public InputSource {
public:
    void TouchDown(glm::vec2 position, int finger = 0);
    void TouchMove(glm::vec2 position, int finger = 0);
    void TouchUp(glm::vec2 position, int finger = 0);
    /// Down in one frame, up at the same place in the next.
    void Tap(glm::vec2 position, int finger = 0);
    /// Down at the first point, then one move a frame along the line through the points so that the last
    /// point is reached after `seconds` (at `frameTime` a frame), then up there. At least one move.
    void Drag(const std::vector<glm::vec2>& points, float seconds, float frameTime, int finger = 0);
    /// The key goes down in one frame and up in the next.
    void PressKey(KeyCode key);
    /// One key change in one frame (for a driver that decides frame by frame).
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    /// The text arrives as typed text in one frame.
    void TypeText(std::string text);
    /// Frames in which nothing happens.
    void Wait(int frames = 1);

    /// Steps not yet applied.
    size_t pending() const { return steps_.size(); }
    bool idle() const { return steps_.empty(); }
    void Clear() { steps_.clear(); }

    void Poll() override;

private:
    void Push(InputEvent e) { steps_.push_back({std::move(e)}); }
    std::deque<std::vector<InputEvent>> steps_;
};

}  // namespace tamsolo

/*
 * Plays back input from a queue of steps. Each call appends its events as steps of their own, and
 * each Poll takes one step from the front and passes it to Input. Calls therefore play one after
 * the other: a second Drag starts only after the first has lifted its finger.
 */
#include "platform/input/scripted_input.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/input/input.h"

namespace tamsolo {

void ScriptedInput::TouchDown(glm::vec2 position, int finger) {
    Push(InputEvent::Touch(InputEvent::Kind::TouchDown, finger, position));
}

void ScriptedInput::TouchMove(glm::vec2 position, int finger) {
    Push(InputEvent::Touch(InputEvent::Kind::TouchMove, finger, position));
}

void ScriptedInput::TouchUp(glm::vec2 position, int finger) {
    Push(InputEvent::Touch(InputEvent::Kind::TouchUp, finger, position));
}

void ScriptedInput::Tap(glm::vec2 position, int finger) {
    TouchDown(position, finger);
    TouchUp(position, finger);
}

void ScriptedInput::Drag(const std::vector<glm::vec2>& points, float seconds, float frameTime, int finger) {
    if (points.empty()) return;
    TouchDown(points.front(), finger);
    // Distance along the path up to each point: (0,0), (30,0), (30,40) give 0, 30, 70.
    std::vector<float> lengths{0};
    for (size_t i = 1; i < points.size(); ++i)
        lengths.push_back(lengths.back() + glm::distance(points[i - 1], points[i]));
    const float total = lengths.back();
    // 0.5 s at 0.1 s a frame makes 5 moves; a zero frame time makes one.
    const int moves = std::max(1, frameTime > 0 ? static_cast<int>(std::lround(seconds / frameTime)) : 1);
    for (int m = 1; m <= moves; ++m) {
        float along = total * static_cast<float>(m) / static_cast<float>(moves);
        glm::vec2 at = points.back();
        for (size_t i = 1; i < points.size(); ++i) {
            // Finds the segment holding this distance. On the path above, move 3 of 5 is at 42, in
            // the second segment: t = 12 / 40 = 0.3, so (30,12).
            if (along <= lengths[i] || i + 1 == points.size()) {
                float span = lengths[i] - lengths[i - 1];
                // Two equal points in a row have no length; t = 1 avoids dividing by zero.
                float t = span > 0 ? std::clamp((along - lengths[i - 1]) / span, 0.0f, 1.0f) : 1.0f;
                at = points[i - 1] + (points[i] - points[i - 1]) * t;
                break;
            }
        }
        // Rounding must not leave the last move short of the end.
        if (m == moves) at = points.back();
        TouchMove(at, finger);
    }
    TouchUp(points.back(), finger);
}

void ScriptedInput::PressKey(KeyCode key) {
    Push(InputEvent::Key(InputEvent::Kind::KeyDown, key));
    Push(InputEvent::Key(InputEvent::Kind::KeyUp, key));
}

void ScriptedInput::KeyDown(KeyCode key) {
    Push(InputEvent::Key(InputEvent::Kind::KeyDown, key));
}

void ScriptedInput::KeyUp(KeyCode key) {
    Push(InputEvent::Key(InputEvent::Kind::KeyUp, key));
}

void ScriptedInput::TypeText(std::string text) {
    Push(InputEvent::Typed(std::move(text)));
}

void ScriptedInput::Wait(int frames) {
    for (int i = 0; i < frames; ++i)
        steps_.emplace_back();
}

void ScriptedInput::Poll() {
    if (steps_.empty()) return;
    // A step from Wait is empty, but taking it still uses up the frame.
    std::vector<InputEvent> step = std::move(steps_.front());
    steps_.pop_front();
    for (InputEvent& e : step)
        Input::Enqueue(std::move(e));
}

}  // namespace tamsolo

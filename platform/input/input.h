#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "platform/input/input_event.h"
#include "platform/input/key_code.h"
#include "platform/input/touch.h"

namespace tamsolo {

class World;

/// The input state of the current frame, as components read it. Screen positions are in pixels with the
/// origin at the bottom left of the screen and y up (the same space as UI world positions).
///
/// On a desktop the mouse's left button acts as a touch (type Mouse) while it is held, so code written
/// for fingers works with a mouse; the mouse is also readable on its own.
class Input {
public:
    /// Touches in the order they began: index 0 is the oldest finger still down.
    static int touchCount();
    /// The touch at `index`; a default touch (phase Canceled) and an error line when out of range.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    /// The mouse in screen pixels (z is 0).
    static glm::vec3 mousePosition();
    /// True once a mouse has reported anything (desktop).
    static bool mousePresent();
    /// Buttons: 0 left, 1 right, 2 middle. Down/Up: only in the frame the button changed.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static bool GetKey(KeyCode key);
    /// True only in the frame the key went down (the back key is KeyCode::Escape).
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();
    /// The text typed in this frame (UTF-8), for input fields.
    static const std::string& inputString();

    /// Whether something (a focused input field) wants typed text; the SDL source starts and stops SDL's
    /// text input (and the phone's on-screen keyboard) to match.
    static bool textInputWanted();
    static void SetTextInputWanted(bool wanted);

    // For input sources and the system that runs them.

    /// Queues an event for the next ProcessFrame.
    static void Enqueue(InputEvent event);
    /// Drops the queued touch and button presses (a mouse press still moves the mouse); their moves and
    /// releases then find nothing down and are ignored.
    static void DropPresses();
    /// Ends the previous frame's state and applies the queued events; forwards focus and pause changes to
    /// `world` (when given). An event that would end a touch, button or key in the same frame it began
    /// waits for the next frame, so every press is seen down for at least one frame.
    static void ProcessFrame(World* world);
};

}  // namespace tamsolo

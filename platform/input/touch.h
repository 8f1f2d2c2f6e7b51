#pragma once

#include <glm/vec2.hpp>

namespace tamsolo {

/// Where a touch is in its life. A touch is Began in the frame it went down and Ended (or Canceled) in the
/// frame it was lifted; a touch that goes down and up between two frames is seen Began, then Ended.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// Direct: a finger on the screen. Mouse: the desktop mouse's left button standing in for a finger.
enum class TouchType { Direct, Mouse };

/// One finger on the screen. Positions are screen pixels with the origin at the bottom left, y up.
struct Touch {
    int fingerId = 0;  ///< stays the same for the touch's life; the lowest id not in use when it began
    glm::vec2 position{0, 0};
    glm::vec2 deltaPosition{0, 0};  ///< moved since the previous frame
    TouchPhase phase = TouchPhase::Began;
    TouchType type = TouchType::Direct;
};

}  // namespace tamsolo

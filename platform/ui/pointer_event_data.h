#pragma once

#include <glm/vec2.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace tamsolo {

/// One pointer (a finger, or the mouse) as the event system tracks it. Positions are screen pixels
/// (origin bottom left).
struct PointerEventData {
    static constexpr int kMousePointerId = -1;

    int pointerId = 0;  ///< a touch's fingerId, or kMousePointerId
    glm::vec2 position{0, 0};
    glm::vec2 delta{0, 0};  ///< moved since the previous frame
    glm::vec2 pressPosition{0, 0};
    Ref<GameObject> pointerEnter;     ///< the topmost object under the pointer
    Ref<GameObject> pointerPress;     ///< the object that took the press (receives up and click)
    Ref<GameObject> rawPointerPress;  ///< the object hit when the press began
    Ref<GameObject> pointerDrag;      ///< the object that receives drag events
    bool pressed = false;
    bool eligibleForClick = false;  ///< cleared once the press turned into a drag
    bool dragging = false;
    /// Handlers of the initialise-drag event may clear it so that a drag starts at the first move.
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0;  ///< unscaled time of the last click

    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

}  // namespace tamsolo

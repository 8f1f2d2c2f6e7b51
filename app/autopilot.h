#pragma once

#include <string>

#include "platform/input/key_code.h"

namespace tamsolo {

class World;

/// The scripted runs' pilot: which arrow a child would hold to fly the vehicle towards the nearest
/// collectable with a tag that is still to be picked up.
struct Autopilot {
    /// LeftArrow, RightArrow, or None when the nose points at the target (or there is none).
    static KeyCode Decide(World& world, const std::string& tag);
    /// True while some live, active object with the tag is still there to reach.
    static bool AnyLeft(World& world, const std::string& tag);
};

}  // namespace tamsolo

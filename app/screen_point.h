#pragma once

#include <glm/vec2.hpp>
#include <optional>

namespace tamsolo {

class GameObject;

/// Where an object is on the screen, in pixels from the bottom left: the centre of a UI rectangle, or a
/// world object's position through the main camera. Empty when it is neither, or not in view.
std::optional<glm::vec2> ScreenPointOf(const GameObject& object);

}  // namespace tamsolo

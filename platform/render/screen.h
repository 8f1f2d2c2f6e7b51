#pragma once

#include <glm/vec2.hpp>

namespace tamsolo {

/// The size of the drawn screen in pixels (the current renderer's output; 1920×1080 when there is none,
/// so layout code runs in engine-only tests). Screen positions have their origin at the bottom left.
class Screen {
public:
    static int width() { return size().x; }
    static int height() { return size().y; }
    static glm::ivec2 size();
};

}  // namespace tamsolo

#pragma once

#include <functional>
#include <glm/mat4x4.hpp>
#include <optional>

#include "platform/ui/rect.h"

namespace tamsolo {

class Canvas;
class Graphic;

/// Walks a root canvas's tree in draw order (depth first, parents before children, siblings in order),
/// skipping inactive objects, disabled graphics and the subtrees of disabled nested canvases, carrying
/// each object's local-to-screen matrix and the clip of the masks above it.
class UiTree {
public:
    struct Visit {
        Graphic& graphic;
        const glm::mat4& localToScreen;
        const std::optional<Rect>& clip;  ///< screen rectangle; none when no mask is above
        bool drawn;                       ///< false for the graphic of a mask that hides it
    };

    static void Walk(Canvas& root, const std::function<void(const Visit&)>& visit);
};

}  // namespace tamsolo

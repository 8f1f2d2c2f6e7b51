/*
 * Asks the renderer anew on each call, so a resized output shows at once.
 */
#include "platform/render/screen.h"

#include "platform/render/renderer.h"

namespace tamsolo {

glm::ivec2 Screen::size() {
    if (Renderer* renderer = Renderer::Current()) return renderer->OutputSize();
    return {1920, 1080};
}

}  // namespace tamsolo

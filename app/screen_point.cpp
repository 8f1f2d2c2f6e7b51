/*
 * Projects an active object's position through the main camera and returns the x and y of the
 * result. An inactive object, a missing main camera or a negative depth gives an empty optional,
 * so callers must test it before use.
 */
#include "app/screen_point.h"

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/render/camera.h"

namespace tamsolo {

std::optional<glm::vec2> ScreenPointOf(const GameObject& object) {
    if (!object.activeInHierarchy()) return std::nullopt;
    Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    glm::vec3 p = camera->WorldToScreenPoint(object.transform()->position());
    if (p.z < 0) return std::nullopt;
    return glm::vec2(p.x, p.y);
}

}  // namespace tamsolo

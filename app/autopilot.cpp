#include "app/autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "core/collectable_handler.h"
#include "platform/engine/world.h"
#include "world/vehicle_controller.h"

namespace tamsolo {

namespace {

// The nearest target still to reach, or nullptr.
GameObject* Nearest(World& world, const std::string& tag, glm::vec2 from) {
    GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (CollectableHandler* c : world.FindObjectsOfType<CollectableHandler>()) {
        GameObject* o = c->gameObject();
        // A storm cloud is flown around, never at.
        if (o->tag != tag || o->IsDestroyPending() || c->startAnim ||
            c->type == CollectableHandler::Type::OBSTACLE)
            continue;
        const float d = glm::distance(glm::vec2(o->transform()->position()), from);
        if (d < bestDistance) {
            bestDistance = d;
            best = o;
        }
    }
    return best;
}

}  // namespace

bool Autopilot::AnyLeft(World& world, const std::string& tag) {
    return Nearest(world, tag, {0, 0}) != nullptr;
}

KeyCode Autopilot::Decide(World& world, const std::string& tag) {
    auto* vehicle = world.FindObjectOfType<VehicleController>();
    if (!vehicle) return KeyCode::None;
    const glm::vec2 at = glm::vec2(vehicle->transform()->position());
    GameObject* target = Nearest(world, tag, at);
    if (!target) return KeyCode::None;
    const glm::vec2 nose = glm::vec2(vehicle->transform()->up());
    const glm::vec2 to = glm::vec2(target->transform()->position()) - at;
    const float angle = glm::degrees(std::atan2(nose.x * to.y - nose.y * to.x, glm::dot(nose, to)));
    if (std::abs(angle) < 6) return KeyCode::None;
    // Close beside the plane, inside its turning circle: turning would circle it for ever, so fly on and
    // come round to it.
    const float turningRadius = vehicle->speed / glm::radians(std::max(vehicle->turnSpeed, 1.0f));
    if (glm::length(to) < 2.2f * turningRadius && std::abs(angle) > 50) return KeyCode::None;
    return angle > 0 ? KeyCode::LeftArrow : KeyCode::RightArrow;
}

}  // namespace tamsolo

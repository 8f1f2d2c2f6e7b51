/*
 * Moves its object each frame along an axis picked by an enum value, scaled by frame time.
 */
#include "visuals/move_in_dir.h"

#include "platform/engine/reflection.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"

namespace tamsolo {

void MoveInDir::describe(Type<MoveInDir>& t) {
    t.field("state", &MoveInDir::state).field("speed", &MoveInDir::speed).field("global", &MoveInDir::global);
}

void MoveInDir::Update() {
    static const glm::vec3 kAxes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const int index = static_cast<int>(state);
    // Relies on the enum's order, positive before negative for x, y, z: neg_Y is 3, so 3 / 2 picks
    // y and the odd remainder flips it.
    glm::vec3 axis = kAxes[index / 2];
    if (!global) axis = transform()->TransformDirection(axis);
    if (index % 2) axis = -axis;
    transform()->Translate(axis * (speed * Time::deltaTime()));
}

}  // namespace tamsolo

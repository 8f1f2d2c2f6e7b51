/*
 * Turns its object by a fixed angle in each physics step, about whichever axes are flagged. The
 * step takes no account of time, so the turning rate follows the physics rate.
 */
#include "visuals/rotate_always.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"

namespace tamsolo {

void RotateAlways::describe(Type<RotateAlways>& t) {
    t.field("speed", &RotateAlways::speed)
        .field("xRotation", &RotateAlways::xRotation)
        .field("yRotation", &RotateAlways::yRotation)
        .field("zRotation", &RotateAlways::zRotation);
}

void RotateAlways::FixedUpdate() {
    const bool flags[] = {xRotation, yRotation, zRotation};
    glm::quat rotation = transform()->localRotation();
    for (int axis = 0; axis < 3; ++axis) {
        if (!flags[axis]) continue;
        glm::vec3 about(0);
        about[axis] = 1;
        // Multiplying on the right turns about the object's own axis as left by the turns before
        // it, so the order x, y, z matters. At speed 1 with one flag, a full turn takes 360 steps.
        rotation = rotation * glm::angleAxis(glm::radians(speed), about);
    }
    if (xRotation || yRotation || zRotation) transform()->SetLocalRotation(rotation);
}

}  // namespace tamsolo

#pragma once

#include <glm/vec2.hpp>

namespace tamsolo {

class Transform;

/// A 2D placement: position and angle about z in radians.
struct Pose2D {
    glm::vec2 position{0, 0};
    float angle = 0;
};

/// Remembers what physics last wrote to a transform, so a move made by a script can be told apart.
struct PoseSync {
    Pose2D written;

    static Pose2D Read(const Transform& t);
    /// Sets the world position's x, y and the angle about z, keeping z and any tilt about x and y.
    void Write(Transform& t, const Pose2D& pose);
    /// True when the transform no longer stands where physics left it.
    bool Moved(const Transform& t) const;
};

}  // namespace tamsolo

#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace tamsolo {

class Transform;

/// A 2D placement: position and angle about z in radians.
struct Pose2D {
    glm::vec2 position{0, 0};
    float angle = 0;
};

/// Remembers what physics last wrote to a transform, so a move made by a script can be told apart. The
/// check compares the transform with what was written, without trigonometry: it runs for every body in
/// every step and frame.
struct PoseSync {
    Pose2D written;
    glm::vec3 writtenPosition{0, 0, 0};
    glm::quat writtenRotation{1, 0, 0, 0};

    static Pose2D Read(const Transform& t);
    /// Takes the transform as it stands as physics' own; returns its pose.
    Pose2D Take(const Transform& t);
    /// Sets the world position's x, y and the angle about z, keeping z and any tilt about x and y.
    void Write(Transform& t, const Pose2D& pose);
    /// True when the transform no longer stands where physics left it.
    bool Moved(const Transform& t) const;
};

}  // namespace tamsolo

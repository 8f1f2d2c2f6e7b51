#include "platform/physics/pose_sync.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/transform.h"

namespace tamsolo {

namespace {
constexpr float kPositionSlack = 1e-4f;  // float round trips through parent matrices
constexpr float kAngleSlack = 1e-4f;

float AngleBetween(float a, float b) {
    return std::remainder(a - b, 2.0f * static_cast<float>(M_PI));
}
}  // namespace

Pose2D PoseSync::Read(const Transform& t) {
    const glm::vec3 p = t.position();
    const glm::vec3 right = t.rotation() * glm::vec3(1, 0, 0);
    return {{p.x, p.y}, std::atan2(right.y, right.x)};
}

void PoseSync::Write(Transform& t, const Pose2D& pose) {
    const Pose2D now = Read(t);
    if (std::abs(now.position.x - pose.position.x) > 1e-6f ||
        std::abs(now.position.y - pose.position.y) > 1e-6f)
        t.SetPosition({pose.position.x, pose.position.y, t.position().z});
    const float turn = AngleBetween(pose.angle, now.angle);
    if (std::abs(turn) > 1e-6f) t.SetRotation(glm::angleAxis(turn, glm::vec3(0, 0, 1)) * t.rotation());
    written = pose;
}

bool PoseSync::Moved(const Transform& t) const {
    const Pose2D now = Read(t);
    return std::abs(now.position.x - written.position.x) > kPositionSlack ||
           std::abs(now.position.y - written.position.y) > kPositionSlack ||
           std::abs(AngleBetween(now.angle, written.angle)) > kAngleSlack;
}

}  // namespace tamsolo

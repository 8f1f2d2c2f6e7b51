/*
 * Carries 2D poses between transforms and the physics. Take sets the baseline, Write moves the
 * transform and updates it, and Moved compares the transform with it. Write turns by the
 * difference from the baseline angle, so the baseline must match the transform before each call.
 */
#include "platform/physics/pose_sync.h"

#include <cmath>

#include "platform/engine/transform.h"

namespace tamsolo {

namespace {
constexpr float kPositionSlack = 1e-4f;  // float round trips through parent matrices
constexpr float kRotationSlack = 1e-5f;  // per quaternion component: about 2e-5 radians

// The shortest turn from b to a, within half a circle either way: 3.1 and -3.1 differ by 6.2,
// which comes out as about -0.083.
float AngleBetween(float a, float b) {
    return std::remainder(a - b, 2.0f * static_cast<float>(M_PI));
}
}  // namespace

Pose2D PoseSync::Read(const Transform& t) {
    const glm::vec3 p = t.position();
    const glm::vec3 right = t.rotation() * glm::vec3(1, 0, 0);
    return {{p.x, p.y}, std::atan2(right.y, right.x)};
}

Pose2D PoseSync::Take(const Transform& t) {
    written = Read(t);
    writtenPosition = t.position();
    writtenRotation = t.rotation();
    return written;
}

void PoseSync::Write(Transform& t, const Pose2D& pose) {
    const glm::vec3 p = t.position();
    if (std::abs(p.x - pose.position.x) > 1e-6f || std::abs(p.y - pose.position.y) > 1e-6f)
        t.SetPosition({pose.position.x, pose.position.y, p.z});
    writtenPosition = {pose.position.x, pose.position.y, p.z};
    // The transform stands at `written` (a script's move is taken before a write), so the turn is known.
    const float turn = AngleBetween(pose.angle, written.angle);
    if (std::abs(turn) > 1e-6f) {
        writtenRotation = glm::angleAxis(turn, glm::vec3(0, 0, 1)) * t.rotation();
        t.SetRotation(writtenRotation);
    }
    written = pose;
}

// A change of z alone does not count as a move, as the 2D pose has no place for it.
bool PoseSync::Moved(const Transform& t) const {
    const glm::vec3 p = t.position();
    if (std::abs(p.x - writtenPosition.x) > kPositionSlack ||
        std::abs(p.y - writtenPosition.y) > kPositionSlack)
        return true;
    const glm::quat q = t.rotation();
    for (int i = 0; i < 4; ++i)
        if (std::abs(q[i] - writtenRotation[i]) > kRotationSlack) return true;
    return false;
}

}  // namespace tamsolo

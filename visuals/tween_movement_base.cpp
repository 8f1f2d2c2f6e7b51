/*
 * Holds the steps the tween components build their Update from: read the position, blend it
 * towards the target by Fraction, write it back, then test for arrival. The blends and arrival
 * tests are static and touch no state. Delayed starts go through Invoke and end in StartMovement,
 * which only raises the enableMovement flag for Update to see.
 */
#include "visuals/tween_movement_base.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/random.h"
#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"

namespace tamsolo {

void TweenMovementBase::describe(Type<TweenMovementBase>& t) {
    t.field("enableInStart", &TweenMovementBase::enableInStart)
        .field("startDelay", &TweenMovementBase::startDelay)
        .field("targetPos", &TweenMovementBase::targetPos)
        .field("finalTargetPos", &TweenMovementBase::finalTargetPos)
        .field("startPosition", &TweenMovementBase::startPosition)
        .field("speed", &TweenMovementBase::speed)
        .field("enableMovement", &TweenMovementBase::enableMovement)
        .field("minRandDelay", &TweenMovementBase::minRandDelay)
        .field("maxRandDelay", &TweenMovementBase::maxRandDelay)
        .field("maxFixedDelay", &TweenMovementBase::maxFixedDelay)
        .method<&TweenMovementBase::StartMovement>("StartMovement")
        .method<&TweenMovementBase::StartMovementwithRandromDelay>("StartMovementwithRandromDelay")
        .method<&TweenMovementBase::StartMovementwithFixedDelay>("StartMovementwithFixedDelay");
}

void TweenMovementBase::StartMovementwithRandromDelay() {
    // The method is named by a string, which has to stay the same as the name registered in
    // describe.
    Invoke("StartMovement", Random::Range(minRandDelay, maxRandDelay));
}

void TweenMovementBase::StartMovementwithFixedDelay() {
    Invoke("StartMovement", maxFixedDelay);
}

// With targetSwich at its initial false, the first call selects finalTargetPos, the second
// startPosition, and so on in turn.
void TweenMovementBase::ToggleTarget() {
    targetPos = targetSwich ? startPosition : finalTargetPos;
    targetSwich = !targetSwich;
}

// Clamping keeps a step from passing the target or moving away from it. At 0.05, 10 units of
// remaining way become 9.5, then 9.025.
float TweenMovementBase::Fraction() const {
    return std::clamp(speed, 0.0f, 1.0f);
}

glm::vec3 TweenMovementBase::Position() const {
    return transform()->position();
}

void TweenMovementBase::SetPosition(const glm::vec3& p) {
    transform()->SetPosition(p);
}

glm::vec3 TweenMovementBase::PlanarLerp(const glm::vec3& p, const glm::vec3& t, float f) {
    return {p.x + (t.x - p.x) * f, p.y + (t.y - p.y) * f, 0};
}

glm::vec3 TweenMovementBase::Lerp(const glm::vec3& p, const glm::vec3& t, float f) {
    return p + (t - p) * f;
}

// Both vectors are measured from the world origin. From (2, 0, 0) to (0, 4, 0) with f = 0.5 the
// length becomes 3 and the direction turns 45 degrees, giving about (2.12, 2.12, 0).
glm::vec3 TweenMovementBase::Slerp(const glm::vec3& p, const glm::vec3& t, float f) {
    const float lp = glm::length(p), lt = glm::length(t);
    const float length = lp + (lt - lp) * f;
    // A vector of almost no length has no direction to turn, and dividing by its length would
    // spoil the result.
    if (lp < 1e-6f || lt < 1e-6f) return Lerp(p, t, f);
    const glm::vec3 from = p / lp, to = t / lt;
    // Rounding can push the dot product slightly past 1, where acos gives NaN.
    const float cosine = std::clamp(glm::dot(from, to), -1.0f, 1.0f);
    const float angle = std::acos(cosine);
    // With the directions equal the cross product is nearly zero and cannot serve as an axis, so
    // only the length changes.
    if (angle < 1e-5f) return from * length;
    glm::vec3 axis = glm::cross(from, to);
    // The 0.9 test picks a helper axis that is not close to parallel with from, so the second
    // cross product can be normalised.
    if (glm::length(axis) < 1e-6f) {
        // Opposite directions: any axis at right angles to p will do.
        axis = glm::cross(from, std::abs(from.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0));
    }
    const glm::quat turn = glm::angleAxis(angle * f, glm::normalize(axis));
    return (turn * from) * length;
}

bool TweenMovementBase::ArrivedExactly(const glm::vec3& p, const glm::vec3& t) {
    const glm::vec3 d = p - t;
    return glm::dot(d, d) < 1e-10f;
}

bool TweenMovementBase::ArrivedNear(const glm::vec3& p, const glm::vec3& t) {
    return glm::length(p - t) < 0.1f;
}

}  // namespace tamsolo

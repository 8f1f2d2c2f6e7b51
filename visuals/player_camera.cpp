/*
 * Places a camera behind a moving target, easing its angles, distance and pivot separately. Start
 * takes the base angles from the camera's own rotation; LateUpdate then eases each value through
 * SmoothDamp, adds sway from CameraMotion and shortens the distance through AdjustLineOfSight.
 * Every eased value keeps its own velocity between frames, so these must not be shared.
 */
#include "visuals/player_camera.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/input/cursor.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/rigidbody_2d.h"

namespace tamsolo {

void PlayerCamera::describe(Type<PlayerCamera>& t) {
    t.field("target", &PlayerCamera::target)
        .field("lineOfSightMask", &PlayerCamera::lineOfSightMask)
        .field("smoothTime", &PlayerCamera::smoothTime)
        .field("smoothRotate", &PlayerCamera::smoothRotate)
        .field("yMinLimit", &PlayerCamera::yMinLimit)
        .field("yMaxLimit", &PlayerCamera::yMaxLimit)
        .field("cameraDistance", &PlayerCamera::cameraDistance)
        .field("targetOffset", &PlayerCamera::targetOffset)
        .field("visibleMouseCursor", &PlayerCamera::visibleMouseCursor);
}

float PlayerCamera::ClampAngle(float angle, float min, float max) {
    // Only one turn is removed: with limits -20 and 80, 400 becomes 40, but 725 becomes 365 and is
    // clamped to 80.
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return std::clamp(angle, min, max);
}

float PlayerCamera::CameraMotion(float speed, float angle) {
    // A zero angle would make the fmod below divide by zero.
    if (angle <= 0) return 0;
    // Rises from 0 to angle and falls back over a period of 2·angle.
    const float v = std::fmod(Time::time() * speed, 2 * angle);
    const float wave = v <= angle ? v : 2 * angle - v;
    // With speed 2 and angle 1 the result swings between -0.5 and 0.5 once a second; at 0.5 s, v
    // is 1 and the result is 0.5.
    return wave - angle * 0.5f;
}

float PlayerCamera::SmoothDamp(float current, float goal, float& velocity, float smoothTime, float dt) {
    if (dt <= 0) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float k = omega * dt;
    // Approximates e^-k without calling exp: smoothTime 0.2 and dt 0.02 give k = 0.2 and a decay
    // of about 0.819.
    const float decay = 1 / (1 + k + 0.48f * k * k + 0.235f * k * k * k);
    const float change = current - goal;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = goal + (change + temp) * decay;
    // Never past the goal.
    if ((goal - current > 0) == (out > goal)) {
        out = goal;
        velocity = 0;
    }
    return out;
}

float PlayerCamera::AdjustLineOfSight(const glm::vec3& from, const glm::vec3& direction) const {
    const glm::vec2 planar(direction.x, direction.y);
    const float share = glm::length(planar) / std::max(1e-6f, glm::length(direction));
    if (share < 1e-4f) return distance;  // straight out of the plane: nothing can be in the way
    // The ray covers only the in-plane part, and the hit is scaled back to the full direction. For
    // direction (0.6, 0, -0.8) and distance 10 the ray is 6 long, and a hit at 3 allows 5.
    RaycastHit2D hit = Physics2D::Raycast({from.x, from.y}, planar, distance * share, lineOfSightMask);
    return hit ? hit.distance / share : distance;
}

void PlayerCamera::Start() {
    Cursor::SetVisible(visibleMouseCursor);
    const glm::vec3 angles = transform()->eulerAngles();
    // x holds the turn about the y axis and y the tilt about the x axis, hence the crossed
    // assignment.
    x = angles.y;
    y = angles.x;
}

void PlayerCamera::LateUpdate() {
    Transform* followed = target.get();
    if (!followed) return;
    const float dt = Time::deltaTime();
    y = ClampAngle(y, yMinLimit, yMaxLimit);
    // A negative tilt draws the camera in: y = -15 takes 0.5 off cameraDistance. This must come
    // before AdjustLineOfSight, which reads distance.
    distance =
        SmoothDamp(distance, cameraDistance + std::clamp(y / 30, -100.0f, 0.0f), distanceVelocity, 0.2f, dt);

    const auto* body = followed->gameObject()->GetComponent<Rigidbody2D>();
    // Sway scales with speed, so a target at rest, or one without a body, gets none.
    const float s = body ? glm::length(body->velocity()) : 0.0f;
    xSmooth = SmoothDamp(xSmooth, x + CameraMotion(2, 1) * s, xVelocity, smoothTime, dt);
    ySmooth = SmoothDamp(ySmooth, y + CameraMotion(2, 0.5f) * s, yVelocity, smoothTime, dt);
    zSmooth = SmoothDamp(zSmooth, CameraMotion(1, 0.5f) * s, zVelocity, smoothTime, dt);
    rotation = Transform::FromEuler({ySmooth, xSmooth, zSmooth});

    // Only the height of targetOffset goes into the pivot; its x and z are applied further down in
    // the camera's own axes.
    const glm::vec3 pivotGoal(0, targetOffset.y, 0);
    for (int i = 0; i < 3; ++i)
        targetPos[i] = SmoothDamp(targetPos[i], pivotGoal[i], posVelocity[i], smoothRotate, dt);

    const glm::vec3 dir = rotation * glm::vec3(0, 0, -1);
    const glm::vec3 pivot = followed->position() + targetPos;
    const float d = AdjustLineOfSight(pivot, dir);
    // The rotation is set first because TransformDirection below must use this frame's axes.
    transform()->SetRotation(rotation);
    transform()->SetPosition(pivot + transform()->TransformDirection({targetOffset.x, 0, targetOffset.z}) +
                             dir * d);
}

}  // namespace tamsolo

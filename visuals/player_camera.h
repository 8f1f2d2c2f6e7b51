#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace tamsolo {

/// A follow camera: it trails its target from behind a pivot above it, sways with the target's speed and
/// comes closer when something on `lineOfSightMask` stands between them. Runs after every Update.
class PlayerCamera : public Component {
public:
    static void describe(Type<PlayerCamera>& t);

    Ref<Transform> target;
    int lineOfSightMask = 0;
    float smoothTime = 0.3f;
    float smoothRotate = 0.3f;
    float yMinLimit = -20;
    float yMaxLimit = 80;
    float cameraDistance = 10;
    glm::vec3 targetOffset{0, 0, 0};
    bool visibleMouseCursor = true;

    float x = 0, y = 0;
    float xSmooth = 0, ySmooth = 0, zSmooth = 0;
    float distance = 0;
    float xVelocity = 0, yVelocity = 0, zVelocity = 0, distanceVelocity = 0;
    glm::vec3 posVelocity{0, 0, 0};
    glm::vec3 targetPos{0, 0, 0};
    glm::quat rotation{1, 0, 0, 0};

    void Start() override;
    void LateUpdate() override;

    /// Wraps by one turn beyond ±360, then clamps to [min, max].
    static float ClampAngle(float angle, float min, float max);
    /// How far the camera may stand from `target` along `direction` (at most `distance`): the physics
    /// world is the x-y plane, so the ray is cast along the direction's part in that plane.
    float AdjustLineOfSight(const glm::vec3& target, const glm::vec3& direction) const;
    /// A triangle wave of height `angle` in time × speed, centred on 0.
    static float CameraMotion(float speed, float angle);
    /// A critically damped approach of `current` to `goal` over about `smoothTime` seconds.
    static float SmoothDamp(float current, float goal, float& velocity, float smoothTime, float dt);
};

}  // namespace tamsolo

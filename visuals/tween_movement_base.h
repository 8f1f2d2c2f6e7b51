#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/component.h"

namespace tamsolo {

/// What the four movement components share: a start position taken when the component first runs, a
/// target, a fraction of the remaining way covered each frame, arrival tests and start delays. The step is
/// per frame, so the pace follows the frame rate. Positions are world positions.
class TweenMovementBase : public Component {
public:
    static void describe(Type<TweenMovementBase>& t);

    bool enableInStart = true;
    float startDelay = 0;
    glm::vec3 targetPos{0, 0, 0};
    glm::vec3 finalTargetPos{0, 0, 0};
    glm::vec3 startPosition{0, 0, 0};
    float speed = 0.05f;
    bool enableMovement = false;
    bool targetSwich = false;
    float minRandDelay = 0;
    float maxRandDelay = 1;
    float maxFixedDelay = 1;

    void StartMovement() { enableMovement = true; }
    /// StartMovement after a delay drawn from [minRandDelay, maxRandDelay].
    void StartMovementwithRandromDelay();
    /// StartMovement after maxFixedDelay seconds.
    void StartMovementwithFixedDelay();

    /// (x + (t.x − x)·f, y + (t.y − y)·f, 0).
    static glm::vec3 PlanarLerp(const glm::vec3& p, const glm::vec3& t, float f);
    static glm::vec3 Lerp(const glm::vec3& p, const glm::vec3& t, float f);
    /// Turns p's direction towards t's by the fraction f of the angle between them, and its length from |p|
    /// towards |t| by f.
    static glm::vec3 Slerp(const glm::vec3& p, const glm::vec3& t, float f);
    /// Squared distance below 1e-10.
    static bool ArrivedExactly(const glm::vec3& p, const glm::vec3& t);
    /// Distance below 0.1.
    static bool ArrivedNear(const glm::vec3& p, const glm::vec3& t);

protected:
    /// The far end next, or back to the start: picks by targetSwich, then flips it.
    void ToggleTarget();
    float Fraction() const;
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& p);
};

}  // namespace tamsolo

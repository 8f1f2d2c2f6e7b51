#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/component.h"

namespace tamsolo {

/// A short wobble each time it is enabled: the object shrinks to `scaleVal` and tips between −rotateLimit
/// and +rotateLimit degrees every `delayInTransition` seconds for `animationDuration` seconds, then takes
/// back its scale, stands straight and disables this component.
class ShakeAnimation : public Component {
public:
    static void describe(Type<ShakeAnimation>& t);

    float rotateLimit = 10;
    float delayInTransition = 0.05f;
    float animationDuration = 0.6f;
    float scaleVal = 0.8f;
    bool isRight = false;
    glm::vec3 initialScale{1, 1, 1};
    float t = 0;
    float time = 0;

    void OnEnable() override;
    void Update() override;
};

}  // namespace tamsolo

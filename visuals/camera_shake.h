#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace tamsolo {

/// Jitters `camTransform` (its own unless set) around where it stood when enabled, while `shakeDuration`
/// lasts; between shakes it holds it there. Set shakeDuration to shake. Put it on an object of its own
/// below a moving rig, so it does not hold a follow camera still.
class CameraShake : public Component {
public:
    static void describe(Type<CameraShake>& t);

    Ref<Transform> camTransform;
    float shakeDuration = 0;
    float shakeAmount = 0.7f;
    float decreaseFactor = 1.0f;
    glm::vec3 originalPos{0, 0, 0};

    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

}  // namespace tamsolo

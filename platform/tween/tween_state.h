#pragma once

#include <cstdint>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/tween/ease.h"

namespace tamsolo {

/// One running tween, owned by the world's TweenSystem and reached by Tween handles.
struct TweenState {
    enum class Kind { Scale, LocalPosition, Position, RotationZ, Value };

    Kind kind = Kind::Value;
    Ref<GameObject> owner;
    bool hasOwner = false;  ///< an owned tween dies with its object

    glm::vec3 from{0};  ///< scalar kinds use x
    glm::vec3 to{0};
    glm::quat baseRotation{1, 0, 0, 0};  ///< RotationZ: the rotation when it started

    float duration = 0;
    float delay = 0;
    Ease ease = Ease::Linear;
    int pingPong = 0;  ///< there-and-back trips; negative runs for ever
    bool unscaled = false;

    uint64_t firstFrame = 0;  ///< advanced from this frame on, so a new tween begins at its start value
    double elapsed = 0;       ///< seconds since creation, delay included
    bool started = false;     ///< the start value was taken (when the delay ended)
    bool done = false;        ///< finished or cancelled; dropped at the end of the step

    std::function<void(float)> onUpdate;
    std::function<void()> onComplete;
};

}  // namespace tamsolo

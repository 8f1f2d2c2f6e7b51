#pragma once

#include "platform/engine/object.h"
#include "visuals/tween_movement_base.h"

namespace tamsolo {

/// Follows another object: each frame covers `speed` of the way to where the target is now. A set target
/// is followed from the first frame, whatever the start settings say.
class TweenMovementToTransform : public TweenMovementBase {
public:
    static void describe(Type<TweenMovementToTransform>& t);
    enum class State { REACHPOINT };

    State state = State::REACHPOINT;
    Ref<Transform> target;

    void Start() override;
    void Update() override;
};

}  // namespace tamsolo

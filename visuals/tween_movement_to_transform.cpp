/*
 * Moves the object each frame by a fraction of the way, on all three axes, to the target's present
 * position, so it trails a moving target and eases in on a still one.
 */
#include "visuals/tween_movement_to_transform.h"

#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"

namespace tamsolo {

void TweenMovementToTransform::describe(Type<TweenMovementToTransform>& t) {
    t.inherits<TweenMovementBase>()
        .field("state", &TweenMovementToTransform::state)
        .field("target", &TweenMovementToTransform::target);
}

void TweenMovementToTransform::Start() {
    startPosition = Position();
    if (enableInStart) Invoke("StartMovement", startDelay);
}

void TweenMovementToTransform::Update() {
    Transform* followed = target.get();
    // Without a target the object stays where it is.
    if (!followed || state != State::REACHPOINT) return;
    SetPosition(Lerp(Position(), followed->position(), Fraction()));
}

}  // namespace tamsolo

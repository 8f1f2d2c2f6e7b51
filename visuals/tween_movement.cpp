/*
 * Eases the object towards its target by a fraction of the remaining way each frame, then either
 * halts on arrival or swaps ends.
 */
#include "visuals/tween_movement.h"
#include "platform/engine/reflection.h"

namespace tamsolo {

void TweenMovement::describe(Type<TweenMovement>& t) {
    t.inherits<TweenMovementBase>()
        .field("state", &TweenMovement::state)
        .method<&TweenMovement::ToggleTarget>("ToggleTarget");
}

void TweenMovement::Start() {
    startPosition = Position();
    // Before this line targetPos is an offset, after it a world point. It has to be final before
    // the copy below, which ToggleTarget later restores from.
    targetPos = startPosition + targetPos;
    finalTargetPos = targetPos;
    if (enableInStart) Invoke("StartMovement", startDelay);
}

void TweenMovement::Update() {
    if (!enableMovement) return;
    const glm::vec3 p = PlanarLerp(Position(), targetPos, Fraction());
    SetPosition(p);
    if (state == State::REACHPOINT) {
        if (ArrivedExactly(p, targetPos)) enableMovement = false;
    } else if (ArrivedNear(p, targetPos)) {
        ToggleTarget();
    }
}

}  // namespace tamsolo

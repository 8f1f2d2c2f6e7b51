/*
 * Start settles the end point axis by axis, then Update moves the object along the arc given by
 * Slerp while enableMovement is set. Arrival either ends the movement or, when looping, uses up
 * one count of cycle and toggles the target.
 */
#include "visuals/tween_movement_inspector_button.h"
#include "platform/engine/reflection.h"

namespace tamsolo {

void TweenMovementInspectorButton::describe(Type<TweenMovementInspectorButton>& t) {
    t.inherits<TweenMovementBase>()
        .field("state", &TweenMovementInspectorButton::state)
        .field("cycle", &TweenMovementInspectorButton::cycle)
        .field("curcycle", &TweenMovementInspectorButton::curcycle)
        .field("setX", &TweenMovementInspectorButton::setX)
        .field("setY", &TweenMovementInspectorButton::setY)
        .field("setZ", &TweenMovementInspectorButton::setZ)
        .method<&TweenMovementInspectorButton::ToggleTarget>("ToggleTarget")
        .method<&TweenMovementInspectorButton::SetCurPosAsTargetPosition>("SetCurPosAsTargetPosition");
}

void TweenMovementInspectorButton::SetCurPosAsTargetPosition() {
    const glm::vec3 p = Position();
    if (setX) targetPos.x = p.x;
    if (setY) targetPos.y = p.y;
    if (setZ) targetPos.z = p.z;
}

void TweenMovementInspectorButton::Start() {
    startPosition = Position();
    // The unflagged axes must be filled in before finalTargetPos is copied, or ToggleTarget would
    // bring back the configured values for them.
    if (!setX) targetPos.x = startPosition.x;
    if (!setY) targetPos.y = startPosition.y;
    if (!setZ) targetPos.z = startPosition.z;
    finalTargetPos = targetPos;
    if (enableInStart) Invoke("StartMovement", startDelay);
}

void TweenMovementInspectorButton::Update() {
    if (!enableMovement) return;
    const glm::vec3 p = Slerp(Position(), targetPos, Fraction());
    SetPosition(p);
    if (state == State::REACHPOINT) {
        if (ArrivedExactly(p, targetPos)) enableMovement = false;
    } else if (ArrivedNear(p, targetPos)) {
        // With cycle = 2, the first arrival selects the far end again, the next frame's arrival
        // there selects the start, and arriving at the start stops the movement. With cycle = 0
        // the first arrival stops it. The count is not reset here, so it carries over into a later
        // StartMovement.
        if (curcycle < cycle) {
            ToggleTarget();
            ++curcycle;
        } else {
            enableMovement = false;
        }
    }
}

}  // namespace tamsolo

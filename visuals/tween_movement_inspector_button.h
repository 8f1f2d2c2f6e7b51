#pragma once

#include "visuals/tween_movement_base.h"

namespace tamsolo {

/// Moves along an arc about the world origin towards an absolute point (per axis: an axis whose flag is off
/// keeps the object's own coordinate): once (REACHPOINT), or out and back for max(1, cycle) legs (LOOP).
class TweenMovementInspectorButton : public TweenMovementBase {
public:
    static void describe(Type<TweenMovementInspectorButton>& t);
    enum class State { REACHPOINT, LOOP };

    TweenMovementInspectorButton() { enableInStart = false; }

    State state = State::REACHPOINT;
    int cycle = 0;
    int curcycle = 0;
    bool setX = true;
    bool setY = true;
    bool setZ = true;

    using TweenMovementBase::ToggleTarget;
    /// Takes the object's current coordinates into targetPos on the flagged axes (a set-up action).
    void SetCurPosAsTargetPosition();

    void Start() override;
    void Update() override;
};

}  // namespace tamsolo

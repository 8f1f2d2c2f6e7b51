#pragma once

#include "visuals/tween_movement_base.h"

namespace tamsolo {

/// Moves in the x-y plane (z held at 0) towards a point given as an offset from where it starts: once
/// (REACHPOINT, stops on arrival) or there and back for ever (LOOP).
class TweenMovement : public TweenMovementBase {
public:
    static void describe(Type<TweenMovement>& t);
    enum class State { REACHPOINT, LOOP };

    State state = State::REACHPOINT;

    using TweenMovementBase::ToggleTarget;

    void Start() override;
    void Update() override;
};

}  // namespace tamsolo

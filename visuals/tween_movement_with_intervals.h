#pragma once

#include <vector>

#include "visuals/tween_movement_base.h"

namespace tamsolo {

/// Waits, travels to the far end and back, and waits again: before each trip the next of `intervals`
/// (REACHININTERVALS, then it disables itself; needs at least one interval), or `infiniteInterval` whole
/// seconds for ever (INFINITELOOP). Moves along an arc about the world origin.
class TweenMovementWithIntervals : public TweenMovementBase {
public:
    static void describe(Type<TweenMovementWithIntervals>& t);
    enum class State { REACHININTERVALS, INFINITELOOP };

    TweenMovementWithIntervals() { enableInStart = false; }

    State state = State::REACHININTERVALS;
    std::vector<float> intervals;
    int infiniteInterval = 0;
    int curInterval = 0;
    float time = 0;
    bool runTime = false;
    bool isBack = false;

    using TweenMovementBase::ToggleTarget;

    void Start() override;
    void Update() override;

private:
    float IntervalAt(int index) const;
};

}  // namespace tamsolo

/*
 * Alternates between two phases: a countdown while runTime is set, and arc movement while
 * enableMovement is set. The end of the countdown starts the movement, and the end of a trip loads
 * the next wait and starts the countdown again, until the list of intervals is used up in the
 * state that reads it. isBack remembers whether the target has already been toggled during the
 * current trip.
 */
#include "visuals/tween_movement_with_intervals.h"

#include "platform/engine/reflection.h"
#include "platform/engine/time.h"

namespace tamsolo {

void TweenMovementWithIntervals::describe(Type<TweenMovementWithIntervals>& t) {
    t.inherits<TweenMovementBase>()
        .field("state", &TweenMovementWithIntervals::state)
        .field("intervals", &TweenMovementWithIntervals::intervals)
        .field("infiniteInterval", &TweenMovementWithIntervals::infiniteInterval)
        .field("curInterval", &TweenMovementWithIntervals::curInterval)
        .field("time", &TweenMovementWithIntervals::time)
        .field("runTime", &TweenMovementWithIntervals::runTime)
        .field("isBack", &TweenMovementWithIntervals::isBack)
        .method<&TweenMovementWithIntervals::ToggleTarget>("ToggleTarget");
}

float TweenMovementWithIntervals::IntervalAt(int index) const {
    // An empty list is a set-up fault; it waits nothing rather than reading past the end.
    if (index < 0 || index >= static_cast<int>(intervals.size())) return 0;
    return intervals[static_cast<size_t>(index)];
}

void TweenMovementWithIntervals::Start() {
    startPosition = Position();
    targetPos = startPosition + targetPos;
    finalTargetPos = targetPos;
    // With enableInStart off, neither phase begins here; the object rests until StartMovement is
    // called or runTime is set.
    if (enableInStart) {
        curInterval = 0;
        time = state == State::INFINITELOOP ? static_cast<float>(infiniteInterval) : IntervalAt(0);
        runTime = true;
    }
}

void TweenMovementWithIntervals::Update() {
    if (runTime) {
        time -= Time::deltaTime();
        if (time <= 0) {
            time =
                state == State::INFINITELOOP ? static_cast<float>(infiniteInterval) : IntervalAt(curInterval);
            runTime = false;
            // The check below sees this at once, so the first movement step falls in the same
            // frame in which the wait ends.
            enableMovement = true;
        }
    }
    if (!enableMovement) return;
    const glm::vec3 p = Slerp(Position(), targetPos, Fraction());
    SetPosition(p);
    if (!ArrivedNear(p, targetPos)) return;
    // The first arrival in a trip toggles the target and the next arrival ends the trip.
    if (!isBack) {
        ToggleTarget();
        isBack = true;
    } else if (state == State::REACHININTERVALS) {
        enableMovement = false;
        // With intervals {2, 5}, the end of the first trip loads 5; the end of the second makes
        // the index 2, which equals the size, so the component disables itself.
        ++curInterval;
        if (curInterval < static_cast<int>(intervals.size()))
            time = intervals[static_cast<size_t>(curInterval)];
        else
            SetEnabled(false);
        isBack = false;
        runTime = true;
    } else {
        enableMovement = false;
        isBack = false;
        runTime = true;
        time = static_cast<float>(infiniteInterval);
    }
}

}  // namespace tamsolo

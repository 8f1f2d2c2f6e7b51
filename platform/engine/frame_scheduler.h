#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/time.h"

namespace tamsolo {

class Component;
struct MethodInfo;

/// The timed work of one world: routines and calls by name, due after Update once a frame. The frames
/// of routines belong to it; they are destroyed when stopped, when finished or with the owner, never
/// while they run.
class FrameScheduler {
public:
    explicit FrameScheduler(const TimeState& time);
    ~FrameScheduler();
    FrameScheduler(const FrameScheduler&) = delete;
    FrameScheduler& operator=(const FrameScheduler&) = delete;

    /// Runs `routine` now up to its first wait; 0 when it finished at once or the owner is inactive.
    RoutineId Start(Component& owner, Routine routine);
    /// Runs `child` as a routine of the owner of the running routine `parent`.
    void StartNested(Routine::Handle parent, Routine child);
    void Stop(RoutineId id);
    /// Stops every routine that `owner` started.
    void StopAll(const Component& owner);

    /// Calls `method` of `target` after `delay` seconds of game time, then every `rate` seconds if > 0.
    void Invoke(Component& target, std::string_view method, float delay, float rate);
    /// Cancels the calls to `method` of `target`, or all of them.
    void CancelInvokes(const Component& target, std::optional<std::string_view> method);
    bool IsInvoking(const Component& target, std::optional<std::string_view> method) const;

    /// The frame's pass: routines whose wait is over, then calls that are due.
    void RunDue();
    /// Real seconds until the earliest timed wait or call is due; 0 when one waits for the next frame.
    double SecondsUntilNextDue() const;
    /// Frees every routine frame and forgets every call (the world is ending).
    void Clear();

private:
    struct RoutineEntry;
    struct Invocation;

    bool Resume(RoutineEntry& entry);
    void StopEntry(RoutineEntry& entry);
    void RunRoutines();
    void RunInvokes();

    const TimeState& time_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    RoutineId nextRoutineId_ = 1;
    std::vector<Invocation> invocations_;
};

}  // namespace tamsolo

/*
 * Advances coroutines and delayed method calls once per RunDue, routines first. Start runs a
 * routine at once up to its first wait, and later passes resume it when that wait is met. Resumed
 * code may start, stop or schedule more work, so the passes go by index up to the count they began
 * with. Stopped or cancelled entries are only marked, and leave the lists at the end of a pass.
 */
#include "platform/engine/frame_scheduler.h"

#include <algorithm>
#include <limits>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace tamsolo {

// Held by unique_ptr, so a reference to an entry survives growth of routines_ while its routine
// starts others. `owner` serves only for comparing addresses; `ownerRef` tells whether the
// component still exists before it is touched.
struct FrameScheduler::RoutineEntry {
    RoutineId id = 0;
    Routine::Handle handle;
    const Component* owner = nullptr;
    Ref<Component> ownerRef;
    bool running = false;
    bool stopped = false;
};

// `targetRaw` is only compared, never dereferenced. A `rate` of zero or less means a single call,
// and `frame` is the frame of scheduling, in which the call may not run yet.
struct FrameScheduler::Invocation {
    Ref<Component> target;
    const Component* targetRaw = nullptr;
    std::string method;
    const MethodInfo* info = nullptr;
    double due = 0;
    double rate = -1;
    uint64_t frame = 0;
    bool cancelled = false;
};

FrameScheduler::FrameScheduler(const TimeState& time) : time_(time) {}

FrameScheduler::~FrameScheduler() {
    Clear();
}

// Must not be called from inside a routine: destroying a coroutine that is not suspended is
// undefined behaviour.
void FrameScheduler::Clear() {
    for (auto& r : routines_) {
        if (r->handle) r->handle.destroy();
    }
    routines_.clear();
    invocations_.clear();
}

RoutineId FrameScheduler::Start(Component& owner, Routine routine) {
    if (!owner.gameObject() || !owner.gameObject()->activeInHierarchy()) {
        Log::Error("a routine could not start: \"" + (owner.gameObject() ? owner.gameObject()->Path() : "?") +
                   "\" is inactive");
        return 0;
    }
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextRoutineId_++;
    entry->handle = h;
    entry->owner = &owner;
    entry->ownerRef = &owner;
    // Counted and stored before the first resume, so that Stop or StopAll called by the routine
    // itself finds the entry; StopEntry takes the count back.
    owner.routineCount_++;
    RoutineEntry& e = *entry;
    routines_.push_back(std::move(entry));
    RoutineId id = e.id;
    if (!Resume(e)) return 0;
    return id;
}

void FrameScheduler::StartNested(Routine::Handle parent, Routine child) {
    for (auto& e : routines_) {
        if (e->handle == parent) {
            // Start may reallocate routines_, so the loop must not continue after it.
            if (Component* owner = e->ownerRef.get()) Start(*owner, std::move(child));
            return;
        }
    }
}

// Resumes one routine; false once it has finished or was stopped (its frame is then freed).
bool FrameScheduler::Resume(RoutineEntry& entry) {
    entry.running = true;
    entry.handle.resume();
    entry.running = false;
    if (entry.handle.done() || entry.stopped) {
        // The mark may have been set while the routine ran. It is cleared here because StopEntry
        // returns early on a marked entry and would not free the frame.
        entry.stopped = false;
        StopEntry(entry);
        return false;
    }
    return true;
}

// A running routine (one that stops itself or its owner) is only marked; Resume frees it on return.
void FrameScheduler::StopEntry(RoutineEntry& entry) {
    if (entry.stopped) return;
    entry.stopped = true;
    if (entry.running || !entry.handle) return;
    entry.handle.destroy();
    // The emptied handle keeps later passes and Clear from touching the freed frame. The entry
    // itself stays until RunRoutines erases it, as a caller may be looping over routines_.
    entry.handle = {};
    if (Component* owner = entry.ownerRef.get()) owner->routineCount_--;
}

void FrameScheduler::Stop(RoutineId id) {
    for (auto& e : routines_) {
        if (e->id == id) StopEntry(*e);
    }
}

void FrameScheduler::StopAll(const Component& owner) {
    // The count spares a component without routines the scan of the whole list.
    if (owner.routineCount_ <= 0) return;
    for (auto& e : routines_) {
        if (e->owner == &owner) StopEntry(*e);
    }
}

void FrameScheduler::RunDue() {
    RunRoutines();
    RunInvokes();
}

void FrameScheduler::RunRoutines() {
    const size_t count = routines_.size();
    // The second test ends the loop if the list has shrunk during the pass.
    for (size_t i = 0; i < count && i < routines_.size(); ++i) {
        RoutineEntry& e = *routines_[i];
        if (e.stopped || !e.handle) continue;
        if (!e.ownerRef) {
            // The owner is gone without stopping it (freed with its world running): just free the frame.
            StopEntry(e);
            continue;
        }
        const WaitState& w = e.handle.promise().wait;
        // A wait stamped with frame 10 can end in frame 11 at the earliest, even if its time is
        // already over.
        if (time_.frameCount <= w.frame) continue;
        bool ready = false;
        switch (w.kind) {
            case WaitState::Kind::NextFrame:
                ready = true;
                break;
            case WaitState::Kind::Seconds:
                // The small tolerance lets a sum of frame times that lands a hair below the due
                // time still count.
                ready = time_.time + 1e-9 >= w.until;
                break;
            case WaitState::Kind::RealSeconds:
                ready = time_.unscaledTime + 1e-9 >= w.until;
                break;
            case WaitState::Kind::Until:
                // An empty predicate counts as met, since it cannot be called.
                ready = !w.predicate || w.predicate();
                break;
        }
        if (ready) Resume(e);
    }
    std::erase_if(routines_, [](const auto& e) { return e->stopped && !e->running; });
}

// Game time left is divided by the time scale to get real time: 3 seconds left at scale 0.5 are 6
// real seconds. The floor of 1e-6 prevents a division by zero when time stands still. The result
// is infinity when nothing is pending and can be negative for overdue work. A wait on a predicate
// gives 0, as it has to be polled each frame.
double FrameScheduler::SecondsUntilNextDue() const {
    double soonest = std::numeric_limits<double>::infinity();
    const double scale = std::max(1e-6, double(time_.timeScale));
    for (const auto& e : routines_) {
        if (e->stopped || !e->handle) continue;
        const WaitState& w = e->handle.promise().wait;
        switch (w.kind) {
            case WaitState::Kind::Seconds:
                soonest = std::min(soonest, (w.until - time_.time) / scale);
                break;
            case WaitState::Kind::RealSeconds:
                soonest = std::min(soonest, w.until - time_.unscaledTime);
                break;
            case WaitState::Kind::NextFrame:
            case WaitState::Kind::Until:
                return 0;
        }
    }
    for (const Invocation& inv : invocations_) {
        if (!inv.cancelled) soonest = std::min(soonest, (inv.due - time_.time) / scale);
    }
    return soonest;
}

void FrameScheduler::Invoke(Component& target, std::string_view method, float delay, float rate) {
    const MethodInfo* info = target.type().FindMethod(method);
    if (!info || info->argType != typeid(void)) {
        Log::Error("Invoke: " + target.type().name + " has no bindable method \"" + std::string(method) +
                   "\" without arguments");
        return;
    }
    Invocation inv;
    inv.target = &target;
    inv.targetRaw = &target;
    inv.method = std::string(method);
    inv.info = info;
    // A negative delay counts as zero, though `frame` still holds the call back until a later
    // frame.
    inv.due = time_.time + std::max(0.0f, delay);
    inv.rate = rate;
    inv.frame = time_.frameCount;
    invocations_.push_back(std::move(inv));
}

void FrameScheduler::CancelInvokes(const Component& target, std::optional<std::string_view> method) {
    for (auto& inv : invocations_) {
        // Marked and not erased, because a method called by RunInvokes may cancel while that loop
        // is indexing the list.
        if (inv.targetRaw == &target && (!method || inv.method == *method)) inv.cancelled = true;
    }
}

bool FrameScheduler::IsInvoking(const Component& target, std::optional<std::string_view> method) const {
    return std::any_of(invocations_.begin(), invocations_.end(), [&](const Invocation& inv) {
        return !inv.cancelled && inv.targetRaw == &target && inv.target && (!method || inv.method == *method);
    });
}

void FrameScheduler::RunInvokes() {
    const size_t count = invocations_.size();
    for (size_t i = 0; i < count && i < invocations_.size(); ++i) {
        if (invocations_[i].cancelled) continue;
        Component* target = invocations_[i].target.get();
        if (!target) {
            invocations_[i].cancelled = true;
            continue;
        }
        if (time_.frameCount <= invocations_[i].frame || time_.time + 1e-9 < invocations_[i].due) continue;
        const MethodInfo* info = invocations_[i].info;
        // Settled before the call, so that a repeating method can cancel itself and a single call
        // no longer counts as pending while it runs. The next time follows from the last due time,
        // not from now: due at 2.0 with rate 0.5 and run at 2.1, it is due again at 2.5. A late
        // call runs once per pass, so a backlog is worked off over several frames.
        if (invocations_[i].rate > 0)
            invocations_[i].due += invocations_[i].rate;
        else
            invocations_[i].cancelled = true;
        info->call(target, MethodArg{});  // may schedule more: the vector can grow, so no references kept
    }
    std::erase_if(invocations_, [](const Invocation& inv) { return inv.cancelled; });
}

}  // namespace tamsolo

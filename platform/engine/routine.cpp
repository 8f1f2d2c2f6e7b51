/*
 * Suspends routines by writing a WaitState, stamped with the current frame, into the awaiting
 * routine's promise. Awaiting another Routine hands its coroutine frame to the scheduler and waits
 * on a shared finished flag.
 */
#include "platform/engine/routine.h"

#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace tamsolo {

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown only to learn its type. Once this handler returns, the coroutine goes on to
        // final_suspend, which sets the finished flag and so releases a waiting parent.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("a routine stopped on an exception: ") + e.what());
    } catch (...) {
        Log::Error("a routine stopped on an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

namespace {
WaitState Begin(WaitState::Kind kind) {
    WaitState w;
    w.kind = kind;
    w.frame = World::Current().time().frameCount;
    return w;
}
}  // namespace

bool Routine::await_suspend(Handle parent) {
    // The nested routine runs now, as its own entry of the parent's owner, and the parent waits for it.
    std::shared_ptr<bool> finished = handle_.promise().finished;
    World::Current().scheduler().StartNested(parent, std::move(*this));
    // Returning false resumes the parent at once, so a nested routine that never waits costs no
    // frame.
    if (*finished) return false;
    WaitState w = Begin(WaitState::Kind::Until);
    w.predicate = [finished] { return *finished; };
    parent.promise().wait = std::move(w);
    return true;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    WaitState w = Begin(WaitState::Kind::Seconds);
    // At game time 10.5, waiting 2 seconds sets until to 12.5.
    w.until = World::Current().time().time + static_cast<double>(seconds);
    h.promise().wait = std::move(w);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    WaitState w = Begin(WaitState::Kind::RealSeconds);
    w.until = World::Current().time().unscaledTime + static_cast<double>(seconds);
    h.promise().wait = std::move(w);
}

void WaitForFrame::await_suspend(Routine::Handle h) const {
    h.promise().wait = Begin(WaitState::Kind::NextFrame);
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    WaitState w = Begin(WaitState::Kind::Until);
    w.predicate = predicate;
    h.promise().wait = std::move(w);
}

}  // namespace tamsolo

/*
 * Plays a list of UI script steps against a running world, a bit on each call of Advance. Advance
 * first asks Waiting whether the step under way still needs frames, then hands further steps to
 * Start until one of them has to wait, fails or quits. Start arms the wait fields (a deadline, a
 * held key, a condition, a steer or a settling frame) and Waiting disarms them one after the
 * other. Deadlines are in the world's unscaled time, and a negative one means that none is set.
 */
#include "platform/ui/script_runner.h"

#include <sstream>

#include "platform/engine/world.h"
#include "platform/render/screen_capture.h"

namespace tamsolo {

namespace {
// Float seconds added up frame by frame land a hair short of a round figure.
constexpr double kTimeSlack = 1e-6;
}  // namespace

// Both are kept as references, so the world and the driver must outlive the runner.
ScriptRunner::ScriptRunner(World& world, UiScriptDriver& driver) : world_(world), driver_(driver) {}

void ScriptRunner::Add(std::vector<ScriptStep> steps) {
    for (ScriptStep& s : steps)
        steps_.push_back(std::move(s));
}

// steerTag_ may keep its old text, since it is read only while steerUntil_ is armed and Start sets
// both together. After a finished or failed run, call this before Add, because it drops the queued
// steps as well.
void ScriptRunner::Reset() {
    steps_.clear();
    next_ = 0;
    error_.clear();
    quit_ = false;
    status_ = Status::Running;
    waitUntil_ = -1;
    waitFor_.reset();
    settle_ = false;
    // Without this the key would stay down in the next run, as heldKey_ is the only record that it
    // has to be released.
    if (heldKey_ != KeyCode::None) driver_.input().KeyUp(heldKey_);
    heldKey_ = KeyCode::None;
    steerUntil_ = -1;
}

// A step whose line is 0 or less gets the bare reason without the prefix.
ScriptRunner::Status ScriptRunner::Fail(const ScriptStep& step, const std::string& why) {
    error_ = step.line > 0 ? "line " + std::to_string(step.line) + ": " + why : why;
    status_ = Status::Failed;
    return status_;
}

// The end of a run is final: Finished and Failed are simply returned again, even if steps were
// added since.
ScriptRunner::Status ScriptRunner::Advance() {
    if (status_ != Status::Running) return status_;
    // Waiting may itself have failed the run, so status_ is returned rather than a fixed Running.
    if (Waiting()) return status_;
    while (next_ < steps_.size()) {
        const ScriptStep& step = steps_[next_++];
        if (!Start(step)) return status_;
        // Steps that leave nothing pending, such as a ref or an expect that holds, go on to the
        // next step within the same frame. An armed wait ends the call, even a wait of 0 seconds,
        // which therefore costs one frame.
        if (steerUntil_ >= 0 || waitUntil_ >= 0 || heldKey_ != KeyCode::None || waitFor_ || !driver_.idle() ||
            settle_)
            return status_;
    }
    status_ = Status::Finished;
    return status_;
}

// The order of the checks matters: a hold arms both waitUntil_ and heldKey_, and the key may only
// be released once the time is over.
bool ScriptRunner::Waiting() {
    const double now = world_.time().unscaledTime;
    if (steerUntil_ >= 0) {
        if (steer(steerTag_, steerUntil_, false)) return true;
        steerUntil_ = -1;
    }
    if (waitUntil_ >= 0) {
        // The slack counts a clock at 11.9999995 as having reached a deadline of 12, instead of
        // waiting one frame more.
        if (now + kTimeSlack < waitUntil_) return true;
        waitUntil_ = -1;
    }
    if (heldKey_ != KeyCode::None) {
        driver_.input().KeyUp(heldKey_);
        heldKey_ = KeyCode::None;
        // The world gets a frame with the key released before the next step starts.
        return true;
    }
    if (waitFor_) {
        // An empty answer means that the condition holds. It is asked before the deadline is
        // looked at, so a condition met on the last frame still passes.
        std::string why = driver_.Check(waitFor_->step.text, waitFor_->step.expectation);
        if (!why.empty()) {
            if (now + kTimeSlack < waitFor_->until) return true;
            std::ostringstream seconds;
            seconds << waitFor_->step.seconds;
            Fail(waitFor_->step, "waited " + seconds.str() + " s in vain: " + why);
            waitFor_.reset();
            return true;
        }
        waitFor_.reset();
    }
    if (!driver_.idle()) return true;
    // This is reached only when the driver is idle, so the extra frame comes after the input was
    // applied, not during it.
    if (settle_) {
        settle_ = false;
        return true;
    }
    return false;
}

// False means that the run is over, by failure or by quit, and status_ already says which.
bool ScriptRunner::Start(const ScriptStep& step) {
    auto fail = [&](const std::string& why) {
        Fail(step, why);
        return false;
    };
    const double now = world_.time().unscaledTime;
    switch (step.kind) {
        case ScriptStep::Kind::Wait:
            waitUntil_ = now + step.seconds;
            return true;
        case ScriptStep::Kind::WaitFor:
            if (driver_.Check(step.text, step.expectation).empty()) return true;
            // The step is copied, so later checks and the failure message do not depend on the
            // queue.
            waitFor_ = WaitFor{step, now + step.seconds};
            return true;
        case ScriptStep::Kind::Ref:
            driver_.SetRef(step.text);
            return true;
        case ScriptStep::Kind::Tap:
            driver_.Tap(step.points.front());
            settle_ = true;
            return true;
        case ScriptStep::Kind::Drag:
            driver_.Drag(step.points, step.seconds);
            settle_ = true;
            return true;
        case ScriptStep::Kind::Click: {
            std::string why = driver_.Click(step.text);
            if (!why.empty()) return fail(why);
            settle_ = true;
            return true;
        }
        case ScriptStep::Kind::Key: {
            std::optional<KeyCode> key = KeyCodeFromName(step.text);
            if (!key || *key == KeyCode::None) return fail("unknown key " + step.text);
            driver_.input().PressKey(*key);
            settle_ = true;
            return true;
        }
        case ScriptStep::Kind::Hold: {
            std::optional<KeyCode> key = KeyCodeFromName(step.text);
            if (!key || *key == KeyCode::None) return fail("unknown key " + step.text);
            // Down now, up once the seconds have passed, before the next step.
            driver_.input().KeyDown(*key);
            heldKey_ = *key;
            waitUntil_ = now + step.seconds;
            return true;
        }
        case ScriptStep::Kind::Steer:
            if (!steer) return fail("steer: this run has nothing to steer");
            steerTag_ = step.text;
            steerUntil_ = now + step.seconds;
            // The first frame is steered right here. If that already completes the steer, the
            // deadline is disarmed and the next step can follow in the same frame.
            if (!steer(steerTag_, steerUntil_, true)) steerUntil_ = -1;
            return true;
        case ScriptStep::Kind::Screenshot:
            // An empty folder fails the step before any capture is tried.
            if (screenshotFolder.empty() || !CaptureScreenshot(screenshotFolder, step.text))
                return fail("the screenshot could not be saved");
            return true;
        case ScriptStep::Kind::Expect: {
            std::string why = driver_.Check(step.text, step.expectation, step.value);
            if (!why.empty()) return fail("expect: " + why);
            return true;
        }
        case ScriptStep::Kind::Quit:
            quit_ = true;
            status_ = Status::Finished;
            return false;
    }
    return true;
}

}  // namespace tamsolo

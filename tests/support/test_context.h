#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/script_runner.h"
#include "platform/ui/ui_script.h"
#include "platform/ui/ui_test_host.h"

namespace tamsolo::test {

/// The states Expect and WaitFor take, as in a script's "expect PATH active".
using State = ScriptStep::Expectation;
inline constexpr State Active = State::Active;
inline constexpr State Inactive = State::Inactive;
inline constexpr State Exists = State::Exists;
inline constexpr State Gone = State::Gone;
inline constexpr State Focused = State::Focused;

/// How a test drives a screen: the same steps as a --script file, carried out by the same runner, with
/// the frames they take run for the test. Paths are read under the reference (SetRef) unless they start
/// with '/'.
///
///     ctx.SetRef("Popup-UnlockActivity(Clone)/Panel");
///     ctx.Click("Play");                  // pressed, released, and one frame more
///     ctx.WaitFor("/RewardEffect(Clone)", Active);
///     ctx.Expect("Play", Gone);
///
/// An action or wait that cannot be carried out (a path that does not resolve, a button that takes no
/// press, a wait that runs out) fails the test where it was called, saying what was there, and stops
/// it; an Expect that does not hold fails the test and lets it go on.
class TestContext {
public:
    /// The caller's file and line, taken as a default argument (clang 14's library has no
    /// std::source_location).
    struct Where {
        const char* file;
        int line;
        static constexpr Where current(const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
            return {file, line};
        }
    };

    explicit TestContext(UiTestHost& host) { Bind(host); }
    /// For a fixture that makes its host in SetUp: Bind it there.
    TestContext() = default;
    void Bind(UiTestHost& host) {
        host_ = &host;
        runner_.emplace(host.world(), host.driver());
    }
    TestContext(const TestContext&) = delete;
    TestContext& operator=(const TestContext&) = delete;

    UiTestHost& host() { return *host_; }
    World& world() { return host_->world(); }

    void SetRef(std::string_view path) { host_->driver().SetRef(path); }
    const std::string& ref() const { return host_->driver().ref(); }
    GameObject* Find(std::string_view path) const { return host_->driver().Find(path); }
    /// The object at `path`; stops the test when there is none.
    GameObject& Get(std::string_view path, Where where = Where::current()) {
        if (GameObject* o = Find(path)) return *o;
        Stop(host_->driver().Check(path, Exists), where);
    }
    bool Shown(std::string_view path) const {
        GameObject* o = Find(path);
        return o && o->activeInHierarchy();
    }

    void Click(std::string_view path, Where where = Where::current()) {
        Run(Step(ScriptStep::Kind::Click, path), where);
    }
    void Tap(glm::vec2 designPoint, Where where = Where::current()) {
        ScriptStep s = Step(ScriptStep::Kind::Tap);
        s.points = {designPoint};
        Run(s, where);
    }
    void Drag(const std::vector<glm::vec2>& designPoints, float seconds, Where where = Where::current()) {
        ScriptStep s = Step(ScriptStep::Kind::Drag);
        s.points = designPoints;
        s.seconds = seconds;
        Run(s, where);
    }
    /// A key pressed and let go, by its script name ("Escape", "F1").
    void Key(std::string_view name, Where where = Where::current()) {
        Run(Step(ScriptStep::Kind::Key, name), where);
    }
    void Hold(std::string_view key, float seconds, Where where = Where::current()) {
        ScriptStep s = Step(ScriptStep::Kind::Hold, key);
        s.seconds = seconds;
        Run(s, where);
    }
    /// A finger held down, moved and lifted, one frame each (a traced point, a dragged option).
    void TouchDown(glm::vec2 designPoint, int finger = 0) {
        host_->driver().TouchDown(designPoint, finger);
        host_->RunInput();
    }
    void TouchMove(glm::vec2 designPoint, int finger = 0) {
        host_->driver().TouchMove(designPoint, finger);
        host_->RunInput();
    }
    void TouchUp(glm::vec2 designPoint, int finger = 0) {
        host_->driver().TouchUp(designPoint, finger);
        host_->RunInput();
    }
    void TypeText(std::string text) { host_->TypeText(std::move(text)); }

    /// Fails the test (and goes on) unless the object at `path` is in the state.
    bool Expect(std::string_view path, State state, Where where = Where::current()) {
        return Report(host_->driver().Check(path, state), where);
    }
    bool ExpectText(std::string_view path, std::string_view text, Where where = Where::current()) {
        return Report(host_->driver().Check(path, State::Text, text), where);
    }

    /// Runs frames until the object at `path` is in the state; stops the test when `seconds` pass first.
    void WaitFor(std::string_view path, State state, float seconds = kDefaultWaitForSeconds,
                 Where where = Where::current()) {
        ScriptStep s = Step(ScriptStep::Kind::WaitFor, path);
        s.expectation = state;
        s.seconds = seconds;
        Run(s, where);
    }
    /// Runs frames until `seconds` of unscaled time have passed.
    void WaitSeconds(float seconds, Where where = Where::current()) {
        ScriptStep s = Step(ScriptStep::Kind::Wait);
        s.seconds = seconds;
        Run(s, where);
    }
    /// Runs frames until `done` holds, at most `seconds` of unscaled time; whether it held.
    bool WaitUntil(const std::function<bool()>& done, float seconds) {
        return host_->host().AdvanceUntil(done, seconds);
    }
    void Frames(int count = 1) { host_->Step(count); }
    /// Runs `step` inside the next frame in `phase` (by default as input handling would), where
    /// destruction waits for the frame's end.
    void InFrame(const std::function<void()>& step, FramePhase phase = FramePhase::Input) {
        bool done = false;
        World::SystemId id = world().AddSystem(phase, [&] {
            if (!done) step();
            done = true;
        });
        host_->Step();
        world().RemoveSystem(id);
    }

    /// Carries out the steps of a script text, as --script would.
    void RunScript(std::string_view text, Where where = Where::current()) {
        std::string error;
        auto steps = ParseScript(std::string(text), error);
        if (!steps) Stop(error, where);
        RunSteps(std::move(*steps), where);
    }

protected:
    // Thrown to end a test at a failure already reported.
    struct Stopped : std::runtime_error {
        Stopped() : std::runtime_error("the test stopped at the failure above") {}
    };

    static ScriptStep Step(ScriptStep::Kind kind, std::string_view text = {}) {
        ScriptStep s;
        s.kind = kind;
        s.text = std::string(text);
        return s;
    }
    [[noreturn]] static void Stop(const std::string& why, Where where) {
        Report(why, where);
        throw Stopped();
    }

private:
    void Run(const ScriptStep& step, Where where) { RunSteps({step}, where); }
    void RunSteps(std::vector<ScriptStep> steps, Where where) {
        runner_->Reset();
        runner_->Add(std::move(steps));
        ScriptRunner::Status status;
        while ((status = runner_->Advance()) == ScriptRunner::Status::Running)
            host_->Step();
        if (status == ScriptRunner::Status::Failed) Stop(runner_->error(), where);
    }
    static bool Report(const std::string& why, Where where) {
        if (why.empty()) return true;
        ADD_FAILURE_AT(where.file, where.line) << why;
        return false;
    }
    UiTestHost* host_ = nullptr;
    std::optional<ScriptRunner> runner_;
};

}  // namespace tamsolo::test

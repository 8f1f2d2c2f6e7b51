#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/key_code.h"
#include "platform/ui/ui_script.h"
#include "platform/ui/ui_script_driver.h"

namespace tamsolo {

class World;

/// Carries out script steps through a UiScriptDriver, frame by frame: the app's --script runner and the
/// tests' context both feed it, so a test and a script mean the same thing by each step.
///
/// Call Advance() once before each frame of the world. An action (click, tap, drag, key) lasts until its
/// input was applied plus one frame, so what it started has run its first frame; wait and waitfor count
/// unscaled time; a failed step ends the run with the reason.
class ScriptRunner {
public:
    enum class Status { Running, Finished, Failed };

    /// Drives one frame of a steer step: false once it is done. `first` is set on the step's first frame.
    using SteerFrame = std::function<bool(const std::string& tag, double until, bool first)>;

    ScriptRunner(World& world, UiScriptDriver& driver);

    void Add(ScriptStep step) { steps_.push_back(std::move(step)); }
    void Add(std::vector<ScriptStep> steps);
    /// Drops every step and what the one under way waits for (a held key is let go), for a new run.
    void Reset();
    /// Carries out steps until one has to wait for frames. Running while it waits; Finished when every
    /// step is done or a quit step came; Failed (see error()) when a step could not be carried out.
    Status Advance();

    /// Why the run failed, starting with the step's line ("line 4: ...") when it came from a file.
    const std::string& error() const { return error_; }
    /// The steps carried out or under way, and all of them.
    size_t next() const { return next_; }
    size_t size() const { return steps_.size(); }
    /// Whether a quit step ended the run.
    bool quit() const { return quit_; }

    /// Where screenshot steps write (the app's data folder); they fail while it is empty.
    std::string screenshotFolder;
    /// The kids world's steer step; without it a steer step fails.
    SteerFrame steer;

private:
    bool Start(const ScriptStep& step);
    bool Waiting();
    Status Fail(const ScriptStep& step, const std::string& why);

    World& world_;
    UiScriptDriver& driver_;
    std::vector<ScriptStep> steps_;
    size_t next_ = 0;
    std::string error_;
    bool quit_ = false;
    Status status_ = Status::Running;

    // What the step under way waits for.
    double waitUntil_ = -1;  // unscaled time at which a wait (or hold) ends
    struct WaitFor {
        ScriptStep step;
        double until = 0;
    };
    std::optional<WaitFor> waitFor_;
    bool settle_ = false;  // one more frame once the input was applied
    KeyCode heldKey_ = KeyCode::None;
    std::string steerTag_;
    double steerUntil_ = -1;
};

}  // namespace tamsolo

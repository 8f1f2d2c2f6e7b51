#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace tamsolo {

/// One step of a --script file.
struct ScriptStep {
    enum class Kind { Wait, WaitFor, Ref, Click, Tap, Drag, Key, Hold, Steer, Screenshot, Expect, Quit };
    enum class Expectation { Active, Inactive, Exists, Gone, Text, Focused };

    Kind kind = Kind::Wait;
    int line = 0;
    float seconds = 0;              ///< wait; drag, hold and steer duration; waitfor's time limit
    std::string text;               ///< click/expect/waitfor/ref path, key name, steer tag, screenshot file
    std::string value;              ///< expect ... text VALUE: the label's text
    std::vector<glm::vec2> points;  ///< tap (one), drag (two or more), canvas pixels from the top left
    Expectation expectation = Expectation::Exists;
};

/// How long a waitfor step waits when its line gives no time.
constexpr float kDefaultWaitForSeconds = 10;

/// Reads a script: one step a line, '#' starts a comment. On a malformed line returns nullopt and sets
/// `error` to "line N: ...".
std::optional<std::vector<ScriptStep>> ParseScript(const std::string& text, std::string& error);

}  // namespace tamsolo

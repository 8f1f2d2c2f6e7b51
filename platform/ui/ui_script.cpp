/*
 * Parses a line-based script into a list of steps without running any of them. Each line loses its
 * comment, is split into words, and is checked by the branch for its first word, which fills one
 * ScriptStep. The first bad line ends the parse with no steps at all and a numbered message in
 * `error`. Names of objects, keys and tags are passed on unchecked, so a wrong one cannot be
 * noticed here.
 */
#include "platform/ui/ui_script.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace tamsolo {

namespace {

// Accepts a word only if the whole of it is a number: "1.5" passes, while "1.5s" stops short of
// the end and "+1" is refused by from_chars, which takes no plus sign. It does not depend on the
// locale.
bool ToFloat(const std::string& word, float& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);  // NaN and infinity rejected
}

// Splits at any run of whitespace, so indentation, tabs and the '\r' of a Windows line ending
// never become part of a word.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w)
        words.push_back(w);
    return words;
}

}  // namespace

// Returns nullopt on failure and then sets `error`; on success `error` is left as it was. A text
// with only blank lines and comments gives an empty list, which is not a failure.
std::optional<std::vector<ScriptStep>> ParseScript(const std::string& text, std::string& error) {
    std::vector<ScriptStep> steps;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Counted before blank lines are skipped, so messages and step.line match the line in the
        // text.
        ++number;
        // Cuts the line itself, not just its words, so a '#' cannot appear in a path or in an
        // expected text: "click A#1" clicks "A".
        if (size_t hash = raw.find('#'); hash != std::string::npos) raw.resize(hash);
        std::vector<std::string> w = Words(raw);
        if (w.empty()) continue;
        // Returns nullopt so that a branch can set the message and leave the parser in one
        // statement.
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        ScriptStep step;
        step.line = number;
        // A reference into w, so w must not be changed while the branches below use it.
        const std::string& verb = w[0];
        // An empty result means an unknown word. "text" is missing here because it needs a value
        // after it, which the expect branch reads itself.
        auto readState = [&](const std::string& word) {
            if (word == "active") return std::optional(ScriptStep::Expectation::Active);
            if (word == "inactive") return std::optional(ScriptStep::Expectation::Inactive);
            if (word == "exists") return std::optional(ScriptStep::Expectation::Exists);
            if (word == "gone") return std::optional(ScriptStep::Expectation::Gone);
            if (word == "focused") return std::optional(ScriptStep::Expectation::Focused);
            return std::optional<ScriptStep::Expectation>();
        };
        if (verb == "wait") {
            step.kind = ScriptStep::Kind::Wait;
            // The word count is tested first, as w[1] may not exist. Zero seconds is allowed here,
            // unlike for waitfor, hold, steer and drag.
            if (w.size() != 2 || !ToFloat(w[1], step.seconds) || step.seconds < 0)
                return fail("wait needs a number of seconds");
        } else if (verb == "waitfor") {
            // Runs frames until the object is in the state, failing once the seconds have passed.
            step.kind = ScriptStep::Kind::WaitFor;
            // Set first, so it stands unless a fourth word overwrites it.
            step.seconds = kDefaultWaitForSeconds;
            // Runs before the count is checked below, hence its own guard on w[2].
            std::optional<ScriptStep::Expectation> state = w.size() >= 3 ? readState(w[2]) : std::nullopt;
            if (w.size() < 3 || w.size() > 4 || !state ||
                (w.size() == 4 && (!ToFloat(w[3], step.seconds) || step.seconds <= 0)))
                return fail(
                    "waitfor needs PATH, active, inactive, exists, gone or focused, and at most a number of "
                    "seconds");
            step.text = w[1];
            step.expectation = *state;
        } else if (verb == "ref") {
            // Later paths not starting with '/' are read under this one; "ref /" goes back to the top.
            step.kind = ScriptStep::Kind::Ref;
            if (w.size() != 2) return fail("ref needs one object path (no spaces), or / for none");
            step.text = w[1];
        } else if (verb == "click") {
            step.kind = ScriptStep::Kind::Click;
            if (w.size() != 2) return fail("click needs one object path (no spaces)");
            step.text = w[1];
        } else if (verb == "tap") {
            step.kind = ScriptStep::Kind::Tap;
            glm::vec2 p;
            if (w.size() != 3 || !ToFloat(w[1], p.x) || !ToFloat(w[2], p.y)) return fail("tap needs X Y");
            step.points.push_back(p);
        } else if (verb == "drag") {
            step.kind = ScriptStep::Kind::Drag;
            std::vector<float> numbers;
            for (size_t i = 1; i < w.size(); ++i) {
                float f = 0;
                if (!ToFloat(w[i], f)) return fail("drag takes numbers only, found \"" + w[i] + "\"");
                numbers.push_back(f);
            }
            step.seconds = 1;
            // Points come in pairs, so an odd count means the last number is the duration: "drag
            // 10 20 30 40 2" takes 2 seconds, and without the 2 it takes 1.
            if (numbers.size() % 2 == 1) {
                step.seconds = numbers.back();
                numbers.pop_back();
                if (step.seconds <= 0) return fail("a drag lasts more than 0 seconds");
            }
            // Checked after the duration is removed: "drag 10 20 30" gives up 30 as seconds,
            // leaving a single point, and is refused.
            if (numbers.size() < 4) return fail("drag needs at least two points: X1 Y1 X2 Y2 [SECONDS]");
            for (size_t i = 0; i < numbers.size(); i += 2)
                step.points.emplace_back(numbers[i], numbers[i + 1]);
        } else if (verb == "key") {
            step.kind = ScriptStep::Kind::Key;
            if (w.size() != 2) return fail("key needs one key name");
            step.text = w[1];
        } else if (verb == "hold") {
            step.kind = ScriptStep::Kind::Hold;
            if (w.size() != 3 || !ToFloat(w[2], step.seconds) || step.seconds <= 0)
                return fail("hold needs a key name and a number of seconds");
            step.text = w[1];
        } else if (verb == "steer") {
            // Holds the arrow keys to fly the vehicle towards the nearest object with the tag, until none
            // is left, the vehicle stops or the seconds have passed.
            step.kind = ScriptStep::Kind::Steer;
            if (w.size() != 3 || !ToFloat(w[2], step.seconds) || step.seconds <= 0)
                return fail("steer needs a tag and a number of seconds");
            step.text = w[1];
        } else if (verb == "screenshot") {
            step.kind = ScriptStep::Kind::Screenshot;
            // The length test is needed besides the suffix test. When ".png" is absent, rfind
            // gives npos, and npos + 4 wraps round to 3, which would match a three-letter name; it
            // also refuses a bare ".png".
            if (w.size() != 2 || w[1].find('/') != std::string::npos ||
                w[1].rfind(".png") + 4 != w[1].size() || w[1].size() <= 4)
                return fail("screenshot needs a file name ending in .png, without folders");
            step.text = w[1];
        } else if (verb == "expect") {
            step.kind = ScriptStep::Kind::Expect;
            if (w.size() >= 4 && w[2] == "text") {
                // The rest of the line, as written, is the text the label must show.
                step.text = w[1];
                step.expectation = ScriptStep::Expectation::Text;
                size_t at = raw.find(w[3], raw.find(" text ") + 6);
                // Taken from the raw line because joining the words would lose the spacing:
                // "expect /A text Hi  you" keeps both spaces.
                step.value = raw.substr(at);
                // getline removes only the '\n', so a '\r' may remain, as may the spaces before a
                // comment that was cut off.
                while (!step.value.empty() && (step.value.back() == ' ' || step.value.back() == '\r'))
                    step.value.pop_back();
                steps.push_back(std::move(step));
                // Stores the step and skips the checks below, which demand exactly three words.
                // "expect PATH text" without a value does reach them and is refused as an unknown
                // state.
                continue;
            }
            if (w.size() != 3)
                return fail("expect needs PATH and active, inactive, exists, gone, focused or text VALUE");
            step.text = w[1];
            std::optional<ScriptStep::Expectation> state = readState(w[2]);
            if (!state)
                return fail("expect takes active, inactive, exists, gone or focused, not \"" + w[2] + "\"");
            step.expectation = *state;
        } else if (verb == "quit") {
            // Parsing goes on after a quit, so a mistake on a later line still fails the whole
            // script.
            step.kind = ScriptStep::Kind::Quit;
            if (w.size() != 1) return fail("quit takes nothing");
        } else {
            return fail("unknown step \"" + verb + "\"");
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

}  // namespace tamsolo

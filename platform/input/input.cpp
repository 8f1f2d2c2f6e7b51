/*
 * Turns the raw events that input sources queue into one steady picture per frame of touches,
 * mouse, keys and typed text, held as a service of the current world. Enqueue only appends.
 * ProcessFrame ages the last frame's state, applies the queue in order, copies the touches for
 * readers and last of all passes on focus and pause changes. Apply refuses a release that comes in
 * the same frame as its press; that event and later ones of its channel stay queued for the next
 * frame.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <set>

#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace tamsolo {

namespace {

constexpr int kButtons = 3;

struct ActiveTouch {
    int64_t source = 0;
    Touch touch;
};

struct State {
    std::vector<ActiveTouch> active;  // in the order they began
    std::vector<Touch> touches;       // what touches() hands out
    glm::vec2 mouse{0, 0};
    bool mousePresent = false;
    // Held lasts from press to release, while down and up are cleared at the start of each
    // ProcessFrame. The key sets below follow the same rule.
    std::array<bool, kButtons> held{};
    std::array<bool, kButtons> down{};
    std::array<bool, kButtons> up{};
    std::set<KeyCode> keysHeld, keysDown, keysUp;
    std::string typed;
    bool textWanted = false;
    // Also carries the events that had to wait, ahead of whatever is queued after that frame.
    std::deque<InputEvent> queue;
};

// What the current world's input sources reported.
State& S() {
    return World::Current().services().Get<State>();
}

// The mouse's stand-in touch is found by this source id; real sources never use it.
constexpr int64_t kMouseSource = INT64_MIN;

// Skips touches that have ended but stay listed until the next frame, so a source id used again at
// once starts a new touch instead of reviving the old one.
ActiveTouch* FindTouch(State& s, int64_t source) {
    for (auto& t : s.active) {
        if (t.source == source && t.touch.phase != TouchPhase::Ended && t.touch.phase != TouchPhase::Canceled)
            return &t;
    }
    return nullptr;
}

// Takes the lowest number not in use: with 0 and 2 listed it gives 1. Touches that ended this
// frame still count, so two entries never share an id within a frame.
int FreeFingerId(const State& s) {
    for (int id = 0;; ++id) {
        bool used = std::any_of(s.active.begin(), s.active.end(),
                                [id](const ActiveTouch& t) { return t.touch.fingerId == id; });
        if (!used) return id;
    }
}

void BeginTouch(State& s, int64_t source, glm::vec2 position, TouchType type) {
    if (ActiveTouch* existing = FindTouch(s, source)) {
        // A second down without an up (a lost event): treat it as a move.
        existing->touch.deltaPosition += position - existing->touch.position;
        existing->touch.position = position;
        // Began must survive a move in the same frame: readers would otherwise miss the start, and
        // Apply relies on it to hold back the release.
        if (existing->touch.phase != TouchPhase::Began) existing->touch.phase = TouchPhase::Moved;
        return;
    }
    ActiveTouch t;
    t.source = source;
    t.touch.fingerId = FreeFingerId(s);
    t.touch.position = position;
    t.touch.phase = TouchPhase::Began;
    t.touch.type = type;
    // Appending keeps the list in order of beginning, which is the order readers index by.
    s.active.push_back(t);
}

void MoveTouch(ActiveTouch& t, glm::vec2 position) {
    if (position == t.touch.position) return;
    // Deltas add up over the frame: moves from x 10 to 14 and then to 11 leave a delta of 1,
    // matching the net movement since the last frame.
    t.touch.deltaPosition += position - t.touch.position;
    t.touch.position = position;
    if (t.touch.phase != TouchPhase::Began) t.touch.phase = TouchPhase::Moved;
}

void EndTouch(ActiveTouch& t, glm::vec2 position, TouchPhase phase) {
    t.touch.deltaPosition += position - t.touch.position;
    t.touch.position = position;
    t.touch.phase = phase;
}

bool ValidButton(int button) {
    return button >= 0 && button < kButtons;
}

// Applies one event; false when it must wait for the next frame.
bool Apply(State& s, const InputEvent& e, std::vector<std::pair<InputEvent::Kind, bool>>& app) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::TouchDown:
            BeginTouch(s, e.source, e.position, TouchType::Direct);
            return true;
        case K::TouchMove:
            if (ActiveTouch* t = FindTouch(s, e.source)) MoveTouch(*t, e.position);
            return true;
        case K::TouchUp:
        case K::TouchCancel: {
            ActiveTouch* t = FindTouch(s, e.source);
            if (!t) return true;
            // A tap whose down and up arrive together shows Began in this frame. The next
            // ProcessFrame turns it Stationary first, so the waiting up then passes and shows
            // Ended.
            if (t->touch.phase == TouchPhase::Began) return false;
            EndTouch(*t, e.position, e.kind == K::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled);
            return true;
        }
        case K::MouseMove:
            s.mousePresent = true;
            s.mouse = e.position;
            if (ActiveTouch* t = FindTouch(s, kMouseSource)) MoveTouch(*t, e.position);
            return true;
        case K::MouseLeave:
            // A held button keeps the mouse (SDL reports where it drags to outside the window).
            if (!s.held[0]) s.mousePresent = false;
            return true;
        case K::MouseDown: {
            if (!ValidButton(e.button)) return true;
            auto b = static_cast<size_t>(e.button);
            s.mousePresent = true;
            s.mouse = e.position;
            // A repeated press of a held button updates the position but sets no second down and
            // starts no second touch.
            if (s.held[b]) return true;
            s.held[b] = true;
            s.down[b] = true;
            if (e.button == 0) BeginTouch(s, kMouseSource, e.position, TouchType::Mouse);
            return true;
        }
        case K::MouseUp: {
            if (!ValidButton(e.button)) return true;
            auto b = static_cast<size_t>(e.button);
            if (!s.held[b]) return true;
            // Only the press frame has down set; ProcessFrame clears it before the waiting release
            // is tried again.
            if (s.down[b]) return false;
            s.mouse = e.position;
            s.held[b] = false;
            s.up[b] = true;
            if (e.button == 0) {
                if (ActiveTouch* t = FindTouch(s, kMouseSource)) EndTouch(*t, e.position, TouchPhase::Ended);
            }
            return true;
        }
        case K::KeyDown:
            if (e.key == KeyCode::None || s.keysHeld.count(e.key)) return true;  // key repeat
            s.keysHeld.insert(e.key);
            s.keysDown.insert(e.key);
            return true;
        case K::KeyUp:
            if (!s.keysHeld.count(e.key)) return true;
            if (s.keysDown.count(e.key)) return false;
            s.keysHeld.erase(e.key);
            s.keysUp.insert(e.key);
            return true;
        case K::Text:
            s.typed += e.text;
            return true;
        case K::Focus:
        case K::Pause:
            // Collected rather than sent from here, so that the components told about it run after
            // the whole frame's input is in place.
            app.emplace_back(e.kind, e.flag);
            return true;
    }
    return true;
}

// Events of one touch, button or key stay in order: once one waits, the later ones wait too.
bool SameChannel(const InputEvent& a, const InputEvent& b) {
    using K = InputEvent::Kind;
    auto group = [](K k) {
        switch (k) {
            case K::TouchDown:
            case K::TouchMove:
            case K::TouchUp:
            case K::TouchCancel:
                return 0;
            case K::MouseMove:
            case K::MouseLeave:
            case K::MouseDown:
            case K::MouseUp:
                return 1;
            case K::KeyDown:
            case K::KeyUp:
                return 2;
            default:
                return 3;
        }
    };
    if (group(a.kind) != group(b.kind)) return false;
    switch (group(a.kind)) {
        case 0:
            return a.source == b.source;
        case 1:
            // One waiting release holds back every later mouse event, even of other buttons, so
            // the position can't run ahead of the release and stretch a drag.
            return true;  // moves of a held mouse belong with its release
        case 2:
            return a.key == b.key;
        default:
            // Text, focus and pause are never refused by Apply, so they neither wait nor block one
            // another.
            return false;
    }
}

}  // namespace

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = S().touches;
    // A negative index has to be caught before the cast to size_t, which would make it huge.
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Log::Error("Input::GetTouch(" + std::to_string(index) + "): there are " +
                   std::to_string(touches.size()) + " touches");
        Touch none;
        none.phase = TouchPhase::Canceled;
        return none;
    }
    return touches[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() {
    return S().touches;
}

glm::vec3 Input::mousePosition() {
    return {S().mouse, 0};
}

bool Input::mousePresent() {
    return S().mousePresent;
}

bool Input::GetMouseButton(int button) {
    // The range check comes first because the button indexes a fixed array; an unknown button
    // simply reads as not pressed.
    return ValidButton(button) && S().held[static_cast<size_t>(button)];
}
bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && S().down[static_cast<size_t>(button)];
}
bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && S().up[static_cast<size_t>(button)];
}

bool Input::GetKey(KeyCode key) {
    return S().keysHeld.count(key) > 0;
}
bool Input::GetKeyDown(KeyCode key) {
    return S().keysDown.count(key) > 0;
}
bool Input::GetKeyUp(KeyCode key) {
    return S().keysUp.count(key) > 0;
}
// Mouse buttons count as keys here, but a finger's touch does not, as it sets neither set of
// flags.
bool Input::anyKeyDown() {
    const State& s = S();
    return !s.keysDown.empty() || std::any_of(s.down.begin(), s.down.end(), [](bool b) { return b; });
}

const std::string& Input::inputString() {
    return S().typed;
}

bool Input::textInputWanted() {
    return S().textWanted;
}
void Input::SetTextInputWanted(bool wanted) {
    S().textWanted = wanted;
}

void Input::Enqueue(InputEvent event) {
    S().queue.push_back(std::move(event));
}

void Input::DropPresses() {
    for (InputEvent& e : S().queue) {
        if (e.kind == InputEvent::Kind::MouseDown)
            e = InputEvent::Mouse(InputEvent::Kind::MouseMove, e.position);
    }
    // Releases stay queued, so a touch whose down was applied in an earlier frame still gets its
    // end.
    std::erase_if(S().queue, [](const InputEvent& e) { return e.kind == InputEvent::Kind::TouchDown; });
}

// The state read and changed is the current world's; the parameter only receives the focus and
// pause messages.
void Input::ProcessFrame(World* world) {
    State& s = S();
    // The previous frame's ends are over; what stays down is still until it moves.
    std::erase_if(s.active, [](const ActiveTouch& t) {
        return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
    });
    for (auto& t : s.active) {
        t.touch.phase = TouchPhase::Stationary;
        t.touch.deltaPosition = {0, 0};
    }
    s.down.fill(false);
    s.up.fill(false);
    s.keysDown.clear();
    s.keysUp.clear();
    s.typed.clear();

    std::vector<std::pair<InputEvent::Kind, bool>> app;
    // A still frame makes no queues (an empty deque allocates).
    if (!s.queue.empty()) {
        std::deque<InputEvent> waiting;
        std::deque<InputEvent> queue;
        // Emptying the member first keeps the loop below valid, as pushing to a deque while
        // iterating over it would invalidate the iterators.
        queue.swap(s.queue);
        for (InputEvent& e : queue) {
            bool blocked = std::any_of(waiting.begin(), waiting.end(),
                                       [&e](const InputEvent& w) { return SameChannel(w, e); });
            // The blocked test must come before Apply. For down, up, down of one finger, the first
            // down applies and the other two wait. In the next frame the up ends the first touch
            // and the second down begins a new one with another finger id.
            if (blocked || !Apply(s, e, app)) waiting.push_back(std::move(e));
        }
        // Events queued while applying (none today) follow the ones that wait.
        for (auto& e : s.queue)
            waiting.push_back(std::move(e));
        s.queue.swap(waiting);
    }

    // Ended and canceled touches are copied too, so readers see each end for one frame before it
    // is dropped.
    s.touches.clear();
    for (const auto& t : s.active)
        s.touches.push_back(t.touch);

    for (auto [kind, flag] : app) {
        if (kind == InputEvent::Kind::Focus) {
            if (!flag) {
                // Keys released while another window has focus never report their release.
                for (KeyCode k : s.keysHeld)
                    s.keysUp.insert(k);
                // A release that still arrives later finds the key not held and is ignored, so the
                // key isn't reported up twice.
                s.keysHeld.clear();
            }
            if (world) world->SendApplicationFocus(flag);
        } else if (world) {
            world->SendApplicationPause(flag);
        }
    }
}

}  // namespace tamsolo

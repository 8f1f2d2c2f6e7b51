/*
 * Keeps a stack of the screens that want the back key and gives a press to the topmost one still
 * open. Push and Remove maintain the stack, and each screen asks through PressedFor, which walks
 * it from the newest entry. The stack and the frame of the last taken press are shared by all
 * screens of a world.
 */
#include "core/back_key.h"

#include <algorithm>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/input/key_code.h"

namespace tamsolo {

namespace {
// The current world's screens that asked for the key, oldest first, and the frame that took a press.
struct BackKeyState {
    std::vector<Ref<Component>> stack;
    int takenFrame = -1;
};

BackKeyState& State() {
    return World::Current().services().Get<BackKeyState>();
}

bool Open(const Component& c) {
    return c.gameObject()->activeInHierarchy() && !c.gameObject()->IsDestroyPending() &&
           !c.IsDestroyPendingComponent();
}
}  // namespace

void BackKey::Push(Component* screen) {
    Remove(screen);
    State().stack.emplace_back(screen);
}

void BackKey::Remove(const Component* screen) {
    auto& s = State().stack;
    // Entries whose component is gone are swept out along with the screen.
    s.erase(std::remove_if(s.begin(), s.end(),
                           [screen](const Ref<Component>& r) { return !r || r.get() == screen; }),
            s.end());
}

bool BackKey::PressedFor(const Component* screen) {
    BackKeyState& state = State();
    if (!Input::GetKeyDown(KeyCode::Escape) || state.takenFrame == Time::frameCount()) return false;
    const auto& s = state.stack;
    for (auto it = s.rbegin(); it != s.rend(); ++it) {
        Component* c = it->get();
        // Closed screens are passed over but stay in the stack, so one that is reopened without a
        // Push has its old place.
        if (!c || !Open(*c)) continue;
        if (c != screen) return false;
        state.takenFrame = Time::frameCount();
        return true;
    }
    return false;
}

}  // namespace tamsolo

#include "core/back_key.h"

#include <algorithm>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/input/key_code.h"

namespace tamsolo {

namespace {
std::vector<Ref<Component>>& Stack() {
    static std::vector<Ref<Component>> stack;
    return stack;
}
int gTakenFrame = -1;

bool Open(const Component& c) {
    return c.gameObject()->activeInHierarchy() && !c.gameObject()->IsDestroyPending() &&
           !c.IsDestroyPendingComponent();
}
}  // namespace

void BackKey::Push(Component* screen) {
    Remove(screen);
    Stack().emplace_back(screen);
}

void BackKey::Remove(const Component* screen) {
    auto& s = Stack();
    s.erase(std::remove_if(s.begin(), s.end(),
                           [screen](const Ref<Component>& r) { return !r || r.get() == screen; }),
            s.end());
}

bool BackKey::PressedFor(const Component* screen) {
    if (!Input::GetKeyDown(KeyCode::Escape) || gTakenFrame == Time::frameCount()) return false;
    const auto& s = Stack();
    for (auto it = s.rbegin(); it != s.rend(); ++it) {
        Component* c = it->get();
        if (!c || !Open(*c)) continue;
        if (c != screen) return false;
        gTakenFrame = Time::frameCount();
        return true;
    }
    return false;
}

void BackKey::Clear() {
    Stack().clear();
    gTakenFrame = -1;
}

}  // namespace tamsolo

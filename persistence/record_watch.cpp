#include "persistence/record_watch.h"

#include <algorithm>

namespace tamsolo {

void RecordWatch::Listen(Component& owner, Listener listener) {
    listeners_.push_back({Ref<Component>(&owner), std::move(listener)});
}

void RecordWatch::Check(const Prefs& live) {
    // The first look only learns what the screens read when they were built.
    const bool changed = told_ && !(*told_ == live);
    if (!told_ || changed) told_ = live;
    if (!changed && !touched_) return;
    touched_ = false;
    ++version_;
    // A listener may open a screen that listens in turn: it hears of the next change, not this one.
    const size_t count = listeners_.size();
    for (size_t i = 0; i < count; ++i) {
        if (!listeners_[i].owner) continue;
        Listener listener = listeners_[i].listener;
        listener();
    }
    std::erase_if(listeners_, [](const Entry& e) { return !e.owner; });
}

}  // namespace tamsolo

#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "persistence/record/prefs.h"
#include "platform/engine/component.h"

namespace tamsolo {

/// Tells the screens that show progress when it changed: the live record, compared once a frame after
/// every script has run and before anything is drawn, and the progress kept beside it (the completion
/// ticks), which says so itself. A count, a tick or a lock changes on the frame of the change.
class RecordWatch {
public:
    using Listener = std::function<void()>;

    /// Runs `listener` at every change while `owner` lives; it goes with its owner.
    void Listen(Component& owner, Listener listener);
    /// Progress beside the record changed: the listeners run at the next check.
    void Touch() { touched_ = true; }
    /// Runs the listeners when `live` differs from the record they last heard of, or after a Touch.
    void Check(const Prefs& live);
    /// Rises at every change the listeners heard of.
    int version() const { return version_; }

private:
    struct Entry {
        Ref<Component> owner;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    std::optional<Prefs> told_;
    bool touched_ = false;
    int version_ = 0;
};

}  // namespace tamsolo

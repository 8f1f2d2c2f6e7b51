#pragma once

#include "platform/sdk/ad_signal.h"
#include "platform/sdk/ad_types.h"

namespace tamsolo {

/// Tells subscribers when the app goes to the background or comes back, once per change.
class AppStateNotifier {
public:
    AdSignal<AppState>::Token Subscribe(AdSignal<AppState>::Handler handler) {
        return changed_.Subscribe(std::move(handler));
    }
    void Unsubscribe(AdSignal<AppState>::Token token) { changed_.Unsubscribe(token); }
    size_t subscriberCount() const { return changed_.size(); }

    AppState state() const { return state_; }
    /// Reports the state the platform saw; repeats of the current state are dropped.
    void Notify(AppState state) {
        if (state == state_) return;
        state_ = state;
        changed_.Emit(state);
    }

private:
    AdSignal<AppState> changed_;
    AppState state_ = AppState::Foreground;
};

}  // namespace tamsolo

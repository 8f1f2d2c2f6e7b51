#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace tamsolo {

/// A list of handlers an ad object calls when something happens to it. Handlers run on the main thread,
/// in the order subscribed; a handler may subscribe, unsubscribe or drop the ad while it runs.
template <class... Args>
class AdSignal {
public:
    using Handler = std::function<void(Args...)>;
    using Token = int;

    /// Returns a token for Unsubscribe.
    Token Subscribe(Handler handler) {
        handlers_.emplace_back(++lastToken_, std::move(handler));
        return lastToken_;
    }
    void Unsubscribe(Token token) {
        std::erase_if(handlers_, [token](const auto& entry) { return entry.first == token; });
    }
    void Clear() { handlers_.clear(); }
    size_t size() const { return handlers_.size(); }

    void Emit(Args... args) const {
        auto copy = handlers_;  // a handler may change the list
        for (auto& entry : copy)
            entry.second(args...);
    }

private:
    std::vector<std::pair<Token, Handler>> handlers_;
    Token lastToken_ = 0;
};

}  // namespace tamsolo

/*
 * Keeps the latest callback while the result is pending; one given later runs at once.
 */
#include "platform/net/http_request.h"

namespace tamsolo {

void HttpRequest::OnDone(std::function<void(HttpRequest&)> callback) {
    if (!IsDone()) {
        onDone_ = std::move(callback);
    } else if (callback && result_ != HttpResult::Cancelled) {
        callback(*this);
    }
}

}  // namespace tamsolo

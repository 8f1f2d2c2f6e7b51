#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/object.h"

namespace tamsolo {

/// Objects and components waiting to be destroyed: at the end of the frame, or once a delay of game time
/// has passed. Entries are weak, so something destroyed twice or freed meanwhile is skipped.
class DestroyQueue {
public:
    void Add(Object& target) { queue_.emplace_back(&target); }
    void AddDelayed(Object& target, double due) { delayed_.emplace_back(due, Ref<Object>(&target)); }
    /// Moves the delayed entries whose time (game time `now`) has come into the queue.
    void TakeDue(double now);
    /// Destroys what is queued with `destroyNow`; destroying may queue more, which goes in the same call.
    void Process(const std::function<void(Object&)>& destroyNow);
    bool empty() const { return queue_.empty() && delayed_.empty(); }

private:
    std::vector<Ref<Object>> queue_;
    std::vector<std::pair<double, Ref<Object>>> delayed_;
};

}  // namespace tamsolo

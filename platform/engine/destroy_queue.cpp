/*
 * Passes weak references from the delayed list to the ready queue, then drains that queue batch by
 * batch until destruction adds no more.
 */
#include "platform/engine/destroy_queue.h"

namespace tamsolo {

void DestroyQueue::TakeDue(double now) {
    if (delayed_.empty()) return;
    for (auto& [due, ref] : delayed_) {
        if (ref && now + 1e-9 >= due) {
            queue_.push_back(ref);
            ref = nullptr;
        }
    }
    std::erase_if(delayed_, [](const auto& d) { return !d.second; });
}

void DestroyQueue::Process(const std::function<void(Object&)>& destroyNow) {
    while (!queue_.empty()) {
        std::vector<Ref<Object>> batch;
        // Swapped out first, because destroyNow may append to queue_, which would invalidate a
        // loop over it.
        batch.swap(queue_);
        for (auto& ref : batch) {
            if (Object* o = ref.get()) destroyNow(*o);
        }
    }
}

}  // namespace tamsolo

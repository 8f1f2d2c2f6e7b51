/*
 * Keeps services in two records: slots_ finds a raw pointer by slot number, and owned_ holds the
 * ones to destroy, in the order they were made. Drop and Clear unlink a service from both before
 * destroying it.
 */
#include "platform/engine/services.h"

#include <algorithm>
#include <atomic>

namespace tamsolo {

size_t Services::NextSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

void Services::Point(size_t slot, void* raw) {
    // Slot numbers are shared by the whole process, so a table grows to fit: slot 5 on an empty
    // one makes six entries.
    if (slot >= slots_.size()) slots_.resize(slot + 1, nullptr);
    slots_[slot] = raw;
}

void Services::Own(size_t slot, void* raw, std::unique_ptr<Base> owned) {
    Point(slot, raw);
    owned_.emplace_back(slot, std::move(owned));
}

void Services::Drop(size_t slot) {
    if (slot < slots_.size()) slots_[slot] = nullptr;
    auto it = std::find_if(owned_.begin(), owned_.end(), [slot](const auto& e) { return e.first == slot; });
    if (it == owned_.end()) return;
    // Out of the list before it goes, so that its destructor sees a consistent world.
    std::unique_ptr<Base> going = std::move(it->second);
    owned_.erase(it);
    going.reset();
}

void Services::Clear() {
    while (!owned_.empty()) {
        auto [slot, going] = std::move(owned_.back());
        owned_.pop_back();
        if (slot < slots_.size()) slots_[slot] = nullptr;
        going.reset();
    }
    slots_.clear();
}

}  // namespace tamsolo

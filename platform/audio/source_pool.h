#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/audio/audio_source_id.h"

namespace tamsolo {

/// Per-source state of one audio device in reusable slots. An id is honoured only while its slot holds
/// the same generation and it was made by this pool's device.
template <typename T>
class SourcePool {
public:
    explicit SourcePool(uint16_t device) : device_(device) {}

    AudioSourceId Create(T value) {
        uint32_t slot;
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
        } else {
            slot = static_cast<uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        slots_[slot].value.emplace(std::move(value));
        return {slot + 1, device_, slots_[slot].generation};
    }

    /// Null when the id is stale, null or from another device.
    T* Get(AudioSourceId id) {
        if (id.device != device_ || id.index == 0 || id.index > slots_.size()) return nullptr;
        Slot& s = slots_[id.index - 1];
        return s.value && s.generation == id.generation ? &*s.value : nullptr;
    }
    const T* Get(AudioSourceId id) const { return const_cast<SourcePool*>(this)->Get(id); }

    void Destroy(AudioSourceId id) {
        if (!Get(id)) return;
        Slot& s = slots_[id.index - 1];
        s.value.reset();
        // Generation 0 is never handed out, so a default id cannot match a wrapped slot.
        s.generation = static_cast<uint16_t>(s.generation == UINT16_MAX ? 1 : s.generation + 1);
        free_.push_back(id.index - 1);
    }

    template <typename F>
    void ForEach(F&& f) {
        for (Slot& s : slots_) {
            if (s.value) f(*s.value);
        }
    }

private:
    struct Slot {
        std::optional<T> value;
        uint16_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    uint16_t device_;
};

}  // namespace tamsolo

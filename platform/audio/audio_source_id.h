#pragma once

#include <cstdint>

namespace tamsolo {

/// Names one source of one audio device. Copies stay comparable after the source is destroyed: the
/// generation no longer matches its slot, so every call through a stale id does nothing.
struct AudioSourceId {
    uint32_t index = 0;  ///< slot + 1; 0 is the null id
    uint16_t device = 0;
    uint16_t generation = 0;

    bool IsNull() const { return index == 0; }
    friend bool operator==(const AudioSourceId&, const AudioSourceId&) = default;
};

}  // namespace tamsolo

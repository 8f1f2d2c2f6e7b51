#pragma once

#include <cstdint>
#include <span>

#include "persistence/record/load_result.h"

namespace tamsolo {

/// Reads the player record from one binary object message as the save file holds it. References are
/// resolved by object id, a name may come inline or by reference, and bytes after the message-end record
/// are ignored. Anything else is refused with a text that names the fault and its byte offset; nothing
/// outside `bytes` is ever read, and every count is checked against the bytes left before it is used.
class NrbfReader {
public:
    static LoadResult Read(std::span<const uint8_t> bytes);
};

}  // namespace tamsolo

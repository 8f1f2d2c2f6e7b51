#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "persistence/record/nrbf_records.h"
#include "persistence/record/prefs.h"

namespace tamsolo {

/// Writes the player record as one binary object message, record for record as the app's original
/// serializer does: header, library, the "Prefs" class with its 23 typed members, a name inline, each
/// array by reference and then in member order, message end. Object ids count up from 3 in member order.
class NrbfWriter {
public:
    static std::vector<uint8_t> Write(const Prefs& prefs,
                                      std::string_view libraryName = nrbf::DefaultLibraryName);
    /// The same, appended to `out` (so a caller can reuse one buffer).
    static void Write(const Prefs& prefs, std::string_view libraryName, std::vector<uint8_t>& out);
};

}  // namespace tamsolo

#pragma once

#include <string>
#include <string_view>

#include "persistence/record/load_result.h"
#include "persistence/record/prefs.h"

namespace tamsolo {

/// The player record as text: one JSON object, one field per line in member order, arrays on one line
/// ("[true,false]", "null" for none), a name with only '"', '\' and control characters escaped, and each
/// date-time as {"ticks": N, "kind": "Local"}. Used to look at and hand-edit save files.
class PrefsJson {
public:
    static std::string Print(const Prefs& prefs);
    /// Accepts any JSON layout, but every field must be present with its type and nothing else may be.
    static LoadResult Parse(std::string_view text);
};

}  // namespace tamsolo

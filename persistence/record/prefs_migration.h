#pragma once

#include <optional>

#include "persistence/record/prefs.h"

namespace tamsolo {

/// Fitting a loaded record to the app's default record when the number of activities has changed.
class PrefsMigration {
public:
    /// True when both activity arrays of `loaded` have at least as many entries as those of
    /// `defaults`; false when an activity array of either record is none.
    static bool isArrayStructureSame(const Prefs& defaults, const Prefs& loaded);

    /// `loaded` with both activity arrays resized to the default length: entries it had keep their
    /// values, new ones are false (locked, not opened); longer arrays are cut to the default length.
    /// Every other field stays as loaded. A none array counts as empty.
    static Prefs HandleChanges(const Prefs& defaults, Prefs loaded);

    /// What a load makes live: `loaded` itself when the structure is the same, else HandleChanges; none
    /// when `loaded` lacks an activity array, which the load treats like a damaged file.
    static std::optional<Prefs> Adopt(const Prefs& defaults, Prefs loaded);
};

}  // namespace tamsolo

#pragma once

#include <optional>

#include "persistence/record/prefs.h"

namespace tamsolo {

/// Fitting a loaded record to the app's default record when the number of activities, sticker kinds or
/// shop items has grown since the file was written.
class PrefsMigration {
public:
    /// True when both activity arrays of `loaded` have at least as many entries as those of
    /// `defaults`; false when an activity array of either record is none.
    static bool isArrayStructureSame(const Prefs& defaults, const Prefs& loaded);

    /// True when Adopt would change `loaded`: an activity array, the sticker counts or the shop items are
    /// shorter than the default's (or none).
    static bool NeedsFitting(const Prefs& defaults, const Prefs& loaded);

    /// `loaded` with both activity arrays resized to the default length: entries it had keep their
    /// values, new ones take the default record's (a new free activity is open, as for a new child);
    /// longer arrays are cut to the default length. Sticker counts and shop items shorter than the
    /// default's grow the same way; longer ones stay. Every other field stays as loaded. A none array
    /// counts as empty.
    static Prefs HandleChanges(const Prefs& defaults, Prefs loaded);

    /// What a load makes live: `loaded` with its sticker counts and shop items grown to the default
    /// length when the activity structure is the same, else HandleChanges; none when `loaded` lacks an
    /// activity array, which the load treats like a damaged file.
    static std::optional<Prefs> Adopt(const Prefs& defaults, Prefs loaded);
};

}  // namespace tamsolo

#pragma once

#include <optional>
#include <string>
#include <utility>

#include "persistence/record/prefs.h"

namespace tamsolo {

/// What a read of a player record gave: the record, or a text saying what was wrong.
struct LoadResult {
    std::optional<Prefs> prefs;
    std::string error;
    /// Set by the file side only: there was no file at the path (as opposed to a file that failed).
    bool fileMissing = false;
    /// Set by the file side only: a file is there but could not be read (it may be intact).
    bool fileUnread = false;
    /// Set by the file side only: the record was read but holds a value the app never stores
    /// (PrefsLimits::OutOfRange); it is kept as it is.
    std::string outOfRange;

    explicit operator bool() const { return prefs.has_value(); }

    static LoadResult Ok(Prefs prefs) { return {std::move(prefs), {}, false, false, {}}; }
    static LoadResult Fail(std::string error) { return {std::nullopt, std::move(error), false, false, {}}; }
};

}  // namespace tamsolo

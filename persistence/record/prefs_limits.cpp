/*
 * Checks a record against the bounds the app accepts and answers with a sentence to show, where an
 * empty string means no objection. Unusable looks only at whether both activity arrays are there.
 * OutOfRange goes on to the counts, the name, the array lengths and the single rewardVal entries,
 * and stops at the first failure, so one message names one fault. Neither function changes the
 * record.
 */
#include "persistence/record/prefs_limits.h"

#include <optional>
#include <string_view>
#include <vector>

namespace tamsolo {

namespace {

// The name is valid UTF-8 once read or parsed: every byte but a continuation byte starts a character.
size_t Characters(std::string_view utf8) {
    size_t count = 0;
    // "é" is the bytes C3 A9: C3 masks to C0 and counts, A9 masks to 80 and does not, so the
    // result is 1.
    for (const unsigned char c : utf8)
        count += (c & 0xC0) != 0x80;
    return count;
}

template <class T>
std::string TooLong(std::string_view name, const std::optional<std::vector<T>>& array) {
    // A none array passes, and so does one of exactly MaxArrayLength entries.
    if (!array || array->size() <= PrefsLimits::MaxArrayLength) return {};
    return std::string(name) + " has " + std::to_string(array->size()) + " entries, more than " +
           std::to_string(PrefsLimits::MaxArrayLength);
}

std::string Negative(std::string_view name, int32_t value) {
    return value >= 0 ? std::string() : std::string(name) + " is " + std::to_string(value) + ", below 0";
}

}  // namespace

std::string PrefsLimits::Unusable(const Prefs& prefs) {
    if (!prefs.unlockedActivity || !prefs.activityOpened) return "the record has no activity arrays";
    return {};
}

std::string PrefsLimits::OutOfRange(const Prefs& prefs) {
    const std::pair<std::string_view, int32_t> counts[] = {
        {"goldCoins", prefs.goldCoins},
        {"highScore", prefs.highScore},
        {"analytic_GameRunCount", prefs.analytic_GameRunCount},
        {"activityStartVal", prefs.activityStartVal},
    };
    // The table's order decides which fault is reported when several counts are negative.
    for (const auto& [name, value] : counts) {
        if (std::string why = Negative(name, value); !why.empty()) return why;
    }
    if (prefs.playerName) {
        const size_t length = Characters(*prefs.playerName);
        if (length > static_cast<size_t>(Prefs::PlayerNameMaxLength))
            return "playerName has " + std::to_string(length) + " characters, more than " +
                   std::to_string(Prefs::PlayerNameMaxLength);
    }
    for (std::string why :
         {TooLong("rewardVal", prefs.rewardVal), TooLong("productBought", prefs.productBought),
          TooLong("unlockedActivity", prefs.unlockedActivity),
          TooLong("activityOpened", prefs.activityOpened)}) {
        if (!why.empty()) return why;
    }
    if (prefs.rewardVal) {
        for (size_t i = 0; i < prefs.rewardVal->size(); ++i) {
            const int32_t count = (*prefs.rewardVal)[i];
            // The index goes into the name, as in "rewardVal[2] is -1, below 0".
            if (count < 0) return Negative("rewardVal[" + std::to_string(i) + "]", count);
        }
    }
    return {};
}

}  // namespace tamsolo

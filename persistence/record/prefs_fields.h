#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "persistence/record/prefs.h"

namespace tamsolo {

/// One field of the player record: its name in the save file and in the JSON form, and where it lives.
/// The save-file reader and writer and the JSON form all walk this one table, so they cannot disagree on
/// the order or the types.
struct PrefsField {
    using Member =
        std::variant<bool Prefs::*, int32_t Prefs::*, DateTime Prefs::*, std::optional<std::string> Prefs::*,
                     Prefs::BoolArray Prefs::*, Prefs::IntArray Prefs::*>;

    std::string_view name;
    Member member;
};

/// The fields in declaration order, which is also their order in the save file.
inline const std::array<PrefsField, Prefs::FieldCount>& PrefsFields() {
    static const std::array<PrefsField, Prefs::FieldCount> fields = {{
        {"gameAudio", &Prefs::gameAudio},
        {"gameMusic", &Prefs::gameMusic},
        {"goldCoins", &Prefs::goldCoins},
        {"highScore", &Prefs::highScore},
        {"difficulty", &Prefs::difficulty},
        {"lastSelectedBgColor", &Prefs::lastSelectedBgColor},
        {"analytic_GameRunCount", &Prefs::analytic_GameRunCount},
        {"selectedPlayerObj", &Prefs::selectedPlayerObj},
        {"rewardVal", &Prefs::rewardVal},
        {"activityStartVal", &Prefs::activityStartVal},
        {"playerName", &Prefs::playerName},
        {"fbLoggedIn", &Prefs::fbLoggedIn},
        {"firstRun", &Prefs::firstRun},
        {"tutorialShowed", &Prefs::tutorialShowed},
        {"appRated", &Prefs::appRated},
        {"productBought", &Prefs::productBought},
        {"ads_UserConsent", &Prefs::ads_UserConsent},
        {"ads_CCPA", &Prefs::ads_CCPA},
        {"ads_LocationPermission", &Prefs::ads_LocationPermission},
        {"unlockedActivity", &Prefs::unlockedActivity},
        {"activityOpened", &Prefs::activityOpened},
        {"firstTimeOpenTime", &Prefs::firstTimeOpenTime},
        {"lastNotificationFireTime", &Prefs::lastNotificationFireTime},
    }};
    return fields;
}

}  // namespace tamsolo

/*
 * Builds the default player record, finds the first locked activity and compares two records. The
 * lock queries share one scan: isAnyActivityLocked only asks whether Get_FirstLockedActity found
 * an index. They read the record as it stands and keep no state of their own.
 */
#include "persistence/record/prefs.h"

#include <algorithm>

namespace tamsolo {

// Negative counts are taken as 0, and the unlocked count is capped at the number of activities so
// the fill stays inside the array. With 5 activities, 3 unlocked at start gives three true and two
// false, and 8 gives five true.
Prefs Prefs::MakeDefault(int stickerKinds, int shopItems, int activities, int unlockedAtStart) {
    Prefs prefs;
    prefs.rewardVal = std::vector<int32_t>(static_cast<size_t>(std::max(stickerKinds, 0)), 0);
    prefs.productBought = std::vector<bool>(static_cast<size_t>(std::max(shopItems, 0)), false);
    const auto count = static_cast<size_t>(std::max(activities, 0));
    prefs.unlockedActivity = std::vector<bool>(count, false);
    const auto unlocked = std::min(count, static_cast<size_t>(std::max(unlockedAtStart, 0)));
    std::fill_n(prefs.unlockedActivity->begin(), unlocked, true);
    prefs.activityOpened = std::vector<bool>(count, false);
    return prefs;
}

bool Prefs::isAnyActivityLocked() const {
    return Get_FirstLockedActity() >= 0;
}

int32_t Prefs::Get_FirstLockedActity() const {
    if (!unlockedActivity) return -1;
    const auto& entries = *unlockedActivity;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i]) return static_cast<int32_t>(i);
    }
    return -1;
}

// The list is written by hand and not taken from the field table, so a new field has to be added
// here too. An array that is none differs from an empty one.
bool Prefs::operator==(const Prefs& other) const {
    return gameAudio == other.gameAudio && gameMusic == other.gameMusic && goldCoins == other.goldCoins &&
           highScore == other.highScore && difficulty == other.difficulty &&
           lastSelectedBgColor == other.lastSelectedBgColor &&
           analytic_GameRunCount == other.analytic_GameRunCount &&
           selectedPlayerObj == other.selectedPlayerObj && rewardVal == other.rewardVal &&
           activityStartVal == other.activityStartVal && playerName == other.playerName &&
           fbLoggedIn == other.fbLoggedIn && firstRun == other.firstRun &&
           tutorialShowed == other.tutorialShowed && appRated == other.appRated &&
           productBought == other.productBought && ads_UserConsent == other.ads_UserConsent &&
           ads_CCPA == other.ads_CCPA && ads_LocationPermission == other.ads_LocationPermission &&
           unlockedActivity == other.unlockedActivity && activityOpened == other.activityOpened &&
           firstTimeOpenTime.ToBinary() == other.firstTimeOpenTime.ToBinary() &&
           lastNotificationFireTime.ToBinary() == other.lastNotificationFireTime.ToBinary();
}

}  // namespace tamsolo

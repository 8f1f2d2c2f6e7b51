#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/date_time.h"

namespace tamsolo {

/// The player record: every bit of progress and every setting of the child. The fields are in the order
/// of the save file. An array or the name may be none (std::nullopt), which the file keeps apart from an
/// empty one.
class Prefs {
public:
    using IntArray = std::optional<std::vector<int32_t>>;
    using BoolArray = std::optional<std::vector<bool>>;

    static constexpr int FieldCount = 23;

    bool gameAudio = true;
    bool gameMusic = true;
    int32_t goldCoins = 0;
    int32_t highScore = 0;
    int32_t difficulty = 0;
    int32_t lastSelectedBgColor = 0;
    int32_t analytic_GameRunCount = 0;
    int32_t selectedPlayerObj = 0;
    /// Stickers owned; index = sticker kind.
    IntArray rewardVal;
    int32_t activityStartVal = 0;
    /// UTF-8; none until a name is entered.
    std::optional<std::string> playerName;
    /// The longest name the name entry takes, in characters (code points).
    static constexpr int PlayerNameMaxLength = 24;
    bool fbLoggedIn = false;
    bool firstRun = true;
    bool tutorialShowed = false;
    bool appRated = false;
    /// Shop items owned; index = shop item.
    BoolArray productBought;
    bool ads_UserConsent = true;
    bool ads_CCPA = true;
    bool ads_LocationPermission = false;
    /// Index = activity number.
    BoolArray unlockedActivity;
    BoolArray activityOpened;
    DateTime firstTimeOpenTime;
    DateTime lastNotificationFireTime;

    /// A default record as the app configures one: arrays of the given lengths, all zero or false, with the
    /// first `unlockedAtStart` activities unlocked; every other field as constructed.
    static Prefs MakeDefault(int stickerKinds, int shopItems, int activities, int unlockedAtStart);

    bool isAnyActivityLocked() const;
    /// The lowest index whose activity is locked, or -1 when none is (or there are no activities).
    int32_t Get_FirstLockedActity() const;

    /// Field for field; date-times compare by their stored ticks and kind bits, not just their instant.
    bool operator==(const Prefs& other) const;

    bool GameAudio() const { return gameAudio; }
    bool& GameAudio() { return gameAudio; }
    bool GameMusic() const { return gameMusic; }
    bool& GameMusic() { return gameMusic; }
    int32_t GoldCoins() const { return goldCoins; }
    int32_t& GoldCoins() { return goldCoins; }
    int32_t HighScore() const { return highScore; }
    int32_t& HighScore() { return highScore; }
    int32_t Difficulty() const { return difficulty; }
    int32_t& Difficulty() { return difficulty; }
    int32_t LastSelectedBgColor() const { return lastSelectedBgColor; }
    int32_t& LastSelectedBgColor() { return lastSelectedBgColor; }
    int32_t Analytic_GameRunCount() const { return analytic_GameRunCount; }
    int32_t& Analytic_GameRunCount() { return analytic_GameRunCount; }
    int32_t SelectedPlayerObj() const { return selectedPlayerObj; }
    int32_t& SelectedPlayerObj() { return selectedPlayerObj; }
    const IntArray& RewardVal() const { return rewardVal; }
    IntArray& RewardVal() { return rewardVal; }
    int32_t ActivityStartVal() const { return activityStartVal; }
    int32_t& ActivityStartVal() { return activityStartVal; }
    const std::optional<std::string>& PlayerName() const { return playerName; }
    std::optional<std::string>& PlayerName() { return playerName; }
    bool FbLoggedIn() const { return fbLoggedIn; }
    bool& FbLoggedIn() { return fbLoggedIn; }
    bool FirstRun() const { return firstRun; }
    bool& FirstRun() { return firstRun; }
    bool TutorialShowed() const { return tutorialShowed; }
    bool& TutorialShowed() { return tutorialShowed; }
    bool AppRated() const { return appRated; }
    bool& AppRated() { return appRated; }
    const BoolArray& ProductBought() const { return productBought; }
    BoolArray& ProductBought() { return productBought; }
    bool Ads_UserConsent() const { return ads_UserConsent; }
    bool& Ads_UserConsent() { return ads_UserConsent; }
    bool Ads_CCPA() const { return ads_CCPA; }
    bool& Ads_CCPA() { return ads_CCPA; }
    bool Ads_LocationPermission() const { return ads_LocationPermission; }
    bool& Ads_LocationPermission() { return ads_LocationPermission; }
    const BoolArray& UnlockedActivity() const { return unlockedActivity; }
    BoolArray& UnlockedActivity() { return unlockedActivity; }
    const BoolArray& ActivityOpened() const { return activityOpened; }
    BoolArray& ActivityOpened() { return activityOpened; }
    DateTime FirstTimeOpenTime() const { return firstTimeOpenTime; }
    DateTime& FirstTimeOpenTime() { return firstTimeOpenTime; }
    DateTime LastNotificationFireTime() const { return lastNotificationFireTime; }
    DateTime& LastNotificationFireTime() { return lastNotificationFireTime; }
};

/// A count of the record as the screens use it: a negative count (a damaged or hand-made file) is none.
inline int32_t UsableCount(int32_t stored) {
    return stored < 0 ? 0 : stored;
}

/// `a + b` for counts, held between 0 and the largest the file can store.
inline int32_t AddToCount(int32_t a, int32_t b) {
    const int64_t sum = int64_t{UsableCount(a)} + int64_t{b};
    return static_cast<int32_t>(sum < 0 ? 0 : sum > INT32_MAX ? INT32_MAX : sum);
}

/// One more of a count; returns the new count.
inline int32_t CountUp(int32_t& count) {
    return count = AddToCount(count, 1);
}

}  // namespace tamsolo

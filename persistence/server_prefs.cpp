/*
 * Turns the configuration text into records and answers questions about them. The describe
 * functions tie JSON keys to fields, and ParseServerPrefs fills the records through JsonUtility.
 * KeepFirstPromotedApps shortens cpData in place, while FindGameData returns a pointer into
 * gameData, so it goes stale once that vector changes.
 */
#include "persistence/server_prefs.h"

#include <algorithm>

#include "platform/engine/reflection.h"
#include "platform/render/sprite.h"
#include "platform/services/json_utility.h"

namespace tamsolo {

void GameData::describe(Type<GameData>& t) {
    t.field("appBundle", &GameData::appBundle)
        .field("showAdDelay", &GameData::showAdDelay)
        .field("showCpAtPositions", &GameData::showCpAtPositions)
        .field("cpIndex", &GameData::cpIndex)
        .field("showBAds", &GameData::showBAds)
        .field("showIAds", &GameData::showIAds);
}

bool GameData::IsCrossPromotionAdIndex(int _val) const {
    return std::find(showCpAtPositions.begin(), showCpAtPositions.end(), _val) != showCpAtPositions.end();
}

void CrossPromotionData::describe(Type<CrossPromotionData>& t) {
    t.field("appBundle", &CrossPromotionData::appBundle)
        .field("appLink", &CrossPromotionData::appLink)
        .field("appName", &CrossPromotionData::appName)
        .field("texturePath", &CrossPromotionData::texturePath);
}

void ServerPrefs::describe(Type<ServerPrefs>& t) {
    t.field("gameData", &ServerPrefs::gameData).field("cpData", &ServerPrefs::cpData);
}

bool ParseServerPrefs(std::string_view text, ServerPrefs& out, std::string* error) {
    JsonUtility::Result result = JsonUtility::FromJson(text, out);
    if (!result && error) *error = result.error;
    return static_cast<bool>(result);
}

size_t KeepFirstPromotedApps(ServerPrefs& prefs, std::string_view ownBundle) {
    size_t others = 0;
    for (size_t i = 0; i < prefs.cpData.size(); ++i) {
        // The own entry short-circuits past the count, so only other apps raise it. With 20 other
        // apps and no own entry, the one at i = 16 makes others 17, and 20 - 16 = 4 entries go.
        const bool keep = i < kMaxPromotionEntries &&
                          (prefs.cpData[i].appBundle == ownBundle || ++others <= kMaxPromotedApps);
        if (keep) continue;
        const size_t dropped = prefs.cpData.size() - i;
        // Everything behind the first refused entry goes too, even the own entry; what is kept
        // stays in document order.
        prefs.cpData.erase(prefs.cpData.begin() + static_cast<std::ptrdiff_t>(i), prefs.cpData.end());
        return dropped;
    }
    return 0;
}

const GameData* FindGameData(const ServerPrefs& prefs, std::string_view bundle) {
    // Stays null when no entry matches, so callers must test the result.
    const GameData* found = nullptr;
    for (const GameData& entry : prefs.gameData) {
        if (entry.appBundle == bundle) found = &entry;
    }
    return found;
}

}  // namespace tamsolo

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/type_info.h"

namespace tamsolo {

class Sprite;

/// One app of the maker as the configuration document describes it: its advertising settings and where
/// its cross-promotion popup starts.
struct GameData {
    /// Package identifier of the app this entry describes.
    std::string appBundle;
    /// Seconds between two interstitials, and before the first one of a session.
    float showAdDelay = 60;
    /// Counts of activity starts in a session at which the cross-promotion popup takes the
    /// interstitial's place.
    std::vector<int32_t> showCpAtPositions;
    /// Index into cpData of the entry the popup shows next; stepped in memory, never saved.
    int32_t cpIndex = 0;
    /// False switches banners off.
    bool showBAds = true;
    /// False switches interstitials off.
    bool showIAds = true;

    static void describe(Type<GameData>& t);
    bool IsCrossPromotionAdIndex(int _val) const;
};

/// One promoted app.
struct CrossPromotionData {
    std::string appBundle;
    /// Opened (behind the parental gate) when the picture is tapped: the app's store page.
    std::string appLink;
    /// The app's name as the main menu's buttons show it; optional in the document.
    std::string appName;
    /// Address of the picture.
    std::string texturePath;
    /// The picture, once downloaded (or shipped with the built-in configuration); never read from JSON.
    std::shared_ptr<Sprite> tex;

    static void describe(Type<CrossPromotionData>& t);
};

/// The configuration document: the maker's apps and the cross-promotion entries in display order.
struct ServerPrefs {
    std::vector<GameData> gameData;
    std::vector<CrossPromotionData> cpData;

    static void describe(Type<ServerPrefs>& t);
};

/// Reads the configuration document. Keys the records do not know are ignored and missing keys keep the
/// constructed values. On failure (not JSON, not an object, a value of the wrong type) `out` is untouched
/// and `error`, when given, says why. A plain function of the text, so that it can be fuzzed alone.
bool ParseServerPrefs(std::string_view text, ServerPrefs& out, std::string* error = nullptr);

/// How many other apps a document may promote: the popup steps through a handful, and each kept
/// picture costs memory.
inline constexpr size_t kMaxPromotedApps = 16;
/// Entries kept of a document's cpData: the promoted apps and the running app's own entry.
inline constexpr size_t kMaxPromotionEntries = kMaxPromotedApps + 1;

/// Cuts cpData after its kMaxPromotedApps-th entry of an app other than `ownBundle` (the running app's
/// own entry, never shown, does not count), and in any case after kMaxPromotionEntries entries.
/// Returns how many entries were dropped.
size_t KeepFirstPromotedApps(ServerPrefs& prefs, std::string_view ownBundle);

/// The entry of `gameData` whose appBundle is `bundle`; when several match the last one wins.
const GameData* FindGameData(const ServerPrefs& prefs, std::string_view bundle);

}  // namespace tamsolo

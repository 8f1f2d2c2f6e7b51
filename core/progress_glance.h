#pragma once

#include <string>
#include <vector>

#include "platform/engine/asset.h"
#include "platform/engine/type_info.h"

namespace tamsolo {

class PlayHistory;
class Prefs;

/// What the grown-ups' progress picture counts (a data asset written from the catalogue): per subject its
/// sub-menu items (by tick key) and its single games (by activity number), and the traced letters and
/// numbers as tiles.
class ProgressGlance : public Asset {
public:
    static void describe(Type<ProgressGlance>& t);

    struct Subject {
        static void describe(Type<Subject>& t);
        std::string name;
        /// Done when the tick is set.
        std::vector<std::string> tickKeys;
        /// Done once played (opened from the main menu).
        std::vector<int> activities;
    };
    struct Tile {
        static void describe(Type<Tile>& t);
        std::string label;
        std::string group;
        std::string tickKey;
        /// The id its stars are kept under.
        std::string starsId;
    };
    std::vector<Subject> subjects;
    std::vector<Tile> tiles;

    /// Replaces the history's subjects and tiles with what the record, the ticks and the stars say now.
    void Fill(const Prefs& record, PlayHistory& into) const;
};

}  // namespace tamsolo

/*
 * Builds the grown-ups' progress picture by joining the asset's fixed lists with what is stored
 * for the child. Fill writes a done count and a total per subject, then one tile per letter or
 * number, into the history it is given. Ticks come from the key-value store, opened activities
 * from the record and stars from Levels.
 */
#include "core/progress_glance.h"

#include "core/levels.h"
#include "persistence/record/play_history.h"
#include "persistence/record/prefs.h"
#include "platform/engine/reflection.h"
#include "platform/services/key_value_store.h"

namespace tamsolo {

void ProgressGlance::Subject::describe(Type<Subject>& t) {
    t.field("name", &Subject::name)
        .field("tickKeys", &Subject::tickKeys)
        .field("activities", &Subject::activities);
}

void ProgressGlance::Tile::describe(Type<Tile>& t) {
    t.field("label", &Tile::label)
        .field("group", &Tile::group)
        .field("tickKey", &Tile::tickKey)
        .field("starsId", &Tile::starsId);
}

void ProgressGlance::describe(Type<ProgressGlance>& t) {
    t.field("subjects", &ProgressGlance::subjects).field("tiles", &ProgressGlance::tiles);
}

void ProgressGlance::Fill(const Prefs& record, PlayHistory& into) const {
    // The sub-menu reads its ticks the same way.
    const auto ticked = [](const std::string& key) { return KeyValueStore::GetInt(key) == 1; };
    // Emptied first, or each save would append the subjects again.
    into.subjects.clear();
    for (const Subject& s : subjects) {
        // Five tick keys and two activities make a total of 7, with 0 done so far.
        PlayHistory::Subject out{s.name, 0, static_cast<int>(s.tickKeys.size() + s.activities.size())};
        for (const std::string& key : s.tickKeys)
            out.done += ticked(key);
        for (const int n : s.activities) {
            const auto& opened = record.activityOpened;
            // Adds 0 or 1. The tests before the index make a missing list, a negative number or
            // one past the end count as not done.
            out.done += opened && n >= 0 && n < static_cast<int>(opened->size()) && (*opened)[n];
        }
        into.subjects.push_back(out);
    }
    into.tiles.clear();
    for (const Tile& t : tiles)
        into.tiles.push_back({t.label, t.group, ticked(t.tickKey), Levels::Stars(t.starsId)});
}

}  // namespace tamsolo

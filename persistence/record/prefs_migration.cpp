/*
 * Fits the two activity arrays of a loaded record to the lengths in the default record. Adopt
 * refuses a record that lacks either array, keeps one whose arrays are both long enough, and
 * otherwise has both refitted, so a longer array is cut only when the other one is too short.
 */
#include "persistence/record/prefs_migration.h"

#include <algorithm>

namespace tamsolo {

namespace {

// Starts all false at the wanted length and copies the overlap. Four loaded entries fitted to six
// keep their values and gain two false ones.
std::vector<bool> Fitted(const Prefs::BoolArray& wanted, const Prefs::BoolArray& loaded) {
    std::vector<bool> result(wanted ? wanted->size() : 0, false);
    if (loaded) std::copy_n(loaded->begin(), std::min(result.size(), loaded->size()), result.begin());
    return result;
}

}  // namespace

bool PrefsMigration::isArrayStructureSame(const Prefs& defaults, const Prefs& loaded) {
    if (!defaults.unlockedActivity || !defaults.activityOpened || !loaded.unlockedActivity ||
        !loaded.activityOpened) {
        return false;
    }
    return loaded.unlockedActivity->size() >= defaults.unlockedActivity->size() &&
           loaded.activityOpened->size() >= defaults.activityOpened->size();
}

Prefs PrefsMigration::HandleChanges(const Prefs& defaults, Prefs loaded) {
    loaded.unlockedActivity = Fitted(defaults.unlockedActivity, loaded.unlockedActivity);
    loaded.activityOpened = Fitted(defaults.activityOpened, loaded.activityOpened);
    return loaded;
}

std::optional<Prefs> PrefsMigration::Adopt(const Prefs& defaults, Prefs loaded) {
    if (!loaded.unlockedActivity || !loaded.activityOpened) return std::nullopt;
    if (isArrayStructureSame(defaults, loaded)) return loaded;
    return HandleChanges(defaults, std::move(loaded));
}

}  // namespace tamsolo

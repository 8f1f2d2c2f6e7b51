#include "persistence/record/prefs_migration.h"

#include <algorithm>

namespace tamsolo {

namespace {

// The default length; the loaded entries as far as both go, then the default record's own entries, so that
// what a new child starts with (a free activity, a sticker kind at 0) is what a returning child gains.
template <typename T>
std::vector<T> Fitted(const std::optional<std::vector<T>>& wanted,
                      const std::optional<std::vector<T>>& loaded) {
    std::vector<T> result = wanted ? *wanted : std::vector<T>();
    if (loaded) std::copy_n(loaded->begin(), std::min(result.size(), loaded->size()), result.begin());
    return result;
}

template <typename T>
bool Shorter(const std::optional<std::vector<T>>& loaded, const std::optional<std::vector<T>>& wanted) {
    return wanted && (!loaded || loaded->size() < wanted->size());
}

// A counter array shorter than the app's (fewer sticker kinds or shop items then) grows; a longer one stays.
template <typename T>
void Grow(std::optional<std::vector<T>>& loaded, const std::optional<std::vector<T>>& wanted) {
    if (Shorter(loaded, wanted)) loaded = Fitted(wanted, loaded);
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

bool PrefsMigration::NeedsFitting(const Prefs& defaults, const Prefs& loaded) {
    return !isArrayStructureSame(defaults, loaded) || Shorter(loaded.rewardVal, defaults.rewardVal) ||
           Shorter(loaded.productBought, defaults.productBought);
}

Prefs PrefsMigration::HandleChanges(const Prefs& defaults, Prefs loaded) {
    loaded.unlockedActivity = Fitted(defaults.unlockedActivity, loaded.unlockedActivity);
    loaded.activityOpened = Fitted(defaults.activityOpened, loaded.activityOpened);
    Grow(loaded.rewardVal, defaults.rewardVal);
    Grow(loaded.productBought, defaults.productBought);
    return loaded;
}

std::optional<Prefs> PrefsMigration::Adopt(const Prefs& defaults, Prefs loaded) {
    if (!loaded.unlockedActivity || !loaded.activityOpened) return std::nullopt;
    if (!isArrayStructureSame(defaults, loaded)) return HandleChanges(defaults, std::move(loaded));
    Grow(loaded.rewardVal, defaults.rewardVal);
    Grow(loaded.productBought, defaults.productBought);
    return loaded;
}

}  // namespace tamsolo

/*
 * Reads the stored count with negatives raised to 0, and saves a new one only when it is higher.
 */
#include "core/level_progress.h"

#include <algorithm>

#include "platform/services/key_value_store.h"

namespace tamsolo {

int LevelProgress::Completed() {
    return std::max(0, KeyValueStore::GetInt(Key, 0));
}

void LevelProgress::MarkCompleted(int level) {
    if (level < 0 || level + 1 <= Completed()) return;
    KeyValueStore::SetInt(Key, level + 1);
    KeyValueStore::Save();
}

}  // namespace tamsolo

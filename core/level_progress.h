#pragma once

namespace tamsolo {

/// How far the child has come in the kids world: the number of levels completed in a row from the first,
/// kept in the key-value store (the player record's arrays are indexed by activity and stay so).
struct LevelProgress {
    static constexpr const char* Key = "KidsWorld_LevelsCompleted";

    /// Levels 0 .. Completed() - 1 are done; level Completed() is the next one open.
    static int Completed();
    static bool IsOpen(int level) { return level <= Completed(); }
    /// Completing a level opens the one after it; completing an earlier one again changes nothing.
    static void MarkCompleted(int level);
};

}  // namespace tamsolo

/*
 * Adapts the difficulty of each activity kind to the child's results and keeps the best stars per
 * activity, as integers in the key-value store. Record feeds a signed run counter that moves the
 * adaptive level, Of lets a grown-up's hold win over that level, and TakeRise hands out the latest
 * rise once. Levels, holds and stars are range-checked when read, so a bad stored value falls back
 * to a default.
 */
#include "core/levels.h"

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/engine/world_static.h"
#include "platform/services/key_value_store.h"

namespace tamsolo {

namespace {

struct RiseTag {};
// Belongs to the world, like the store: a rise is celebrated in the session that earned it.
WorldStatic<std::string, RiseTag> pendingRise{std::string()};

// Length of a run, in either direction, that moves the level by one.
constexpr int kRunToStep = 3;

// The prefixes keep the values of one kind apart: "Trace" uses Level_Trace, LevelHeld_Trace and
// LevelRun_Trace. Changing a prefix would leave the values already stored unread.
std::string LevelKey(const std::string& kind) {
    return "Level_" + kind;
}
std::string HeldKey(const std::string& kind) {
    return "LevelHeld_" + kind;
}
// Positive: clean finishes in a row; negative: failed tries in a row.
std::string RunKey(const std::string& kind) {
    return "LevelRun_" + kind;
}
std::string StarsKey(const std::string& activity) {
    return "Stars_" + activity;
}

bool InRange(int level) {
    // 0 is outside the range, which leaves it free to mean "not held".
    return level >= Levels::kFirst && level <= Levels::kLast;
}

// A stored value out of range (a damaged or hand-edited store) reads as the first level.
int Adaptive(const std::string& kind) {
    const int level = KeyValueStore::GetInt(LevelKey(kind), Levels::kFirst);
    return InRange(level) ? level : Levels::kFirst;
}

}  // namespace

int Levels::Held(const std::string& kind) {
    const int held = KeyValueStore::GetInt(HeldKey(kind), 0);
    return InRange(held) ? held : 0;
}

int Levels::Of(const std::string& kind) {
    const int held = Held(kind);
    return held != 0 ? held : Adaptive(kind);
}

// The adaptive level is not touched by a hold: a kind at level 2, held at 3 and then released,
// plays at 2 again.
bool Levels::Hold(const std::string& kind, int level) {
    if (kind.empty() || level < 0 || level > kLast) {
        Log::Warning("levels: holding \"" + kind + "\" at " + std::to_string(level) +
                     " was refused: a kind is held at 1 to 3, or 0 for automatic");
        return false;
    }
    // Automatic is stored as no key at all, which Held reads as 0.
    if (level == 0)
        KeyValueStore::DeleteKey(HeldKey(kind));
    else
        KeyValueStore::SetInt(HeldKey(kind), level);
    // A run that began before the grown-up's choice says nothing about the level now played.
    KeyValueStore::DeleteKey(RunKey(kind));
    return true;
}

Levels::Step Levels::Record(const std::string& kind, Outcome outcome) {
    if (kind.empty() || Held(kind) != 0) return Step::Same;
    int run = KeyValueStore::GetInt(RunKey(kind), 0);
    switch (outcome) {
        case Outcome::Clean:
            // A run of the other sign is dropped, not worked off: after two failures, max(-2, 0) +
            // 1 gives 1. The failed case mirrors this.
            run = std::max(run, 0) + 1;
            break;
        case Outcome::Failed:
            run = std::min(run, 0) - 1;
            break;
        case Outcome::WithMistakes:
            run = 0;
            break;
    }
    const int level = Adaptive(kind);
    Step step = Step::Same;
    if (run >= kRunToStep) {
        // The run starts over even at the top level, where the step stays Same. Below it, a stored
        // run of 2 and one more clean finish raise level 1 to 2 and return Up.
        run = 0;
        if (level < kLast) {
            KeyValueStore::SetInt(LevelKey(kind), level + 1);
            // Only one rise is remembered; a later one replaces a kind not yet taken.
            pendingRise = kind;
            step = Step::Up;
        }
    } else if (run <= -kRunToStep) {
        run = 0;
        if (level > kFirst) {
            KeyValueStore::SetInt(LevelKey(kind), level - 1);
            step = Step::Down;
        }
    }
    // A missing key reads as 0, so an ended run needs no entry.
    if (run == 0)
        KeyValueStore::DeleteKey(RunKey(kind));
    else
        KeyValueStore::SetInt(RunKey(kind), run);
    return step;
}

std::string Levels::TakeRise() {
    // A copy, so that clearing the pending rise below does not empty the result.
    std::string kind = pendingRise.get();
    if (!kind.empty()) pendingRise = std::string();
    return kind;
}

int Levels::Stars(const std::string& activity) {
    const int stars = KeyValueStore::GetInt(StarsKey(activity), 0);
    return stars >= 0 && stars <= kLast ? stars : 0;
}

void Levels::SetStars(const std::string& activity, int stars) {
    if (activity.empty() || stars < 0 || stars > kLast) {
        Log::Warning("levels: " + std::to_string(stars) + " stars for \"" + activity +
                     "\" were refused: an activity earns 0 to 3");
        return;
    }
    // After 3 stars, a result of 1 changes nothing. An unreadable count such as 9 reads as 0, so
    // the next star replaces it.
    if (stars > Stars(activity)) KeyValueStore::SetInt(StarsKey(activity), stars);
}

}  // namespace tamsolo

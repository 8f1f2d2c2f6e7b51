/*
 * Checks the day's play against a limit kept in the key-value store and puts up a rest screen once
 * the time is used. Update drives the cycle: below the limit it clears the screen, keeps the time
 * counting and gives the early warning; at the limit it calls Rest as soon as no activity is
 * running. The day's seconds and its warned and lifted marks belong to PlayHistoryKeeper, so
 * without a keeper no limit applies.
 */
#include "core/daily_limit.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "core/gameplay_script.h"
#include "core/play_history_keeper.h"
#include "core/toolbox.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/resources.h"
#include "platform/engine/template.h"
#include "platform/engine/world.h"
#include "platform/engine/world_static.h"
#include "platform/services/key_value_store.h"

namespace tamsolo {

namespace {
struct LimitTag {};
WorldStatic<Ref<DailyLimit>, LimitTag> current{Ref<DailyLimit>()};
const char* const kKey = "DailyLimitMinutes";

bool IsChoice(int minutes) {
    return std::find(DailyLimit::Choices.begin(), DailyLimit::Choices.end(), minutes) !=
           DailyLimit::Choices.end();
}
}  // namespace

void DailyLimit::describe(Type<DailyLimit>& t) {
    t.field("warningVoice", &DailyLimit::warningVoice).field("restScreen", &DailyLimit::restScreen);
}

int DailyLimit::Minutes() {
    const int minutes = KeyValueStore::GetInt(kKey, 0);
    return IsChoice(minutes) ? minutes : 0;
}

bool DailyLimit::SetMinutes(int minutes) {
    if (!IsChoice(minutes)) {
        Log::Warning("daily limit: " + std::to_string(minutes) +
                     " minutes was refused: the limit is off, 10, 20, 30, 45 or 60 minutes");
        return false;
    }
    // Off is stored as no key at all, which Minutes reads as 0 through its default.
    if (minutes == 0)
        KeyValueStore::DeleteKey(kKey);
    else
        KeyValueStore::SetInt(kKey, minutes);
    KeyValueStore::Save();
    return true;
}

// 20 gives 30; 60, the last choice, and an unlisted value such as 25 both give 0.
int DailyLimit::NextChoice(int minutes) {
    const auto it = std::find(Choices.begin(), Choices.end(), minutes);
    return it == Choices.end() || it + 1 == Choices.end() ? Choices.front() : *(it + 1);
}

std::string DailyLimit::Describe(int minutes) {
    return minutes == 0 ? "Daily time: no limit" : "Daily time: " + std::to_string(minutes) + " min";
}

DailyLimit* DailyLimit::Current() {
    return current.get().get();
}

void DailyLimit::Awake() {
    current = Ref<DailyLimit>(this);
}

void DailyLimit::OnDestroy() {
    // Another component may have taken the reference in its own Awake; only the one it names may
    // clear it.
    if (Current() == this) current = Ref<DailyLimit>();
}

// Worked out afresh on each call, so a changed limit or a lifted day takes effect at the next
// Update. With a limit of 20 it turns true at 1200 seconds.
bool DailyLimit::over() const {
    const int minutes = Minutes();
    PlayHistoryKeeper* keeper = PlayHistoryKeeper::Current();
    if (minutes == 0 || !keeper) return false;
    const PlayHistory::Day& day = keeper->today();
    return !day.lifted && day.seconds >= minutes * 60.0;
}

void DailyLimit::Update() {
    PlayHistoryKeeper* keeper = PlayHistoryKeeper::Current();
    if (!keeper) return;
    if (!over()) {
        // A new day, a lifted or a changed limit.
        if (GameObject* screen = rest_.get()) Destroy(screen);
        rest_ = Ref<GameObject>();
        keeper->counting = true;
        const int minutes = Minutes();
        PlayHistory::Day& day = keeper->today();
        // With a limit of 20 the warning is due from 15 * 60 = 900 seconds.
        if (minutes > 0 && !day.warned && !day.lifted &&
            day.seconds >= (minutes - WarnBeforeMinutes) * 60.0) {
            // Marked and saved before the voice is queued, so a restart on the same day does not
            // repeat it.
            day.warned = true;
            keeper->Save();
            if (SoundManager* sound = Toolbox::Soundmanager())
                sound->QueueVoiceover(warningVoice, gameObject());
        }
        return;
    }
    if (resting()) return;
    // The activity playing may finish: the runner sends the child here when it ends or goes on.
    const GameplayScript* runner = Toolbox::GameplayScript();
    // over() stays true meanwhile, so later updates try again until the activity has ended.
    if (runner && runner->IsActivityRunning()) return;
    Rest();
}

void DailyLimit::Rest() {
    if (resting()) return;
    if (auto screen = Resources::Load<Template>(restScreen)) rest_ = Instantiate(screen);
    // The rest is no play.
    if (PlayHistoryKeeper* keeper = PlayHistoryKeeper::Current()) {
        keeper->counting = false;
        keeper->Save();
    }
}

// The saved mark makes over() false for the day, and the next Update turns the counting back on.
void DailyLimit::Lift() {
    if (PlayHistoryKeeper* keeper = PlayHistoryKeeper::Current()) {
        keeper->today().lifted = true;
        keeper->Save();
    }
    if (GameObject* screen = rest_.get()) Destroy(screen);
    rest_ = Ref<GameObject>();
}

}  // namespace tamsolo

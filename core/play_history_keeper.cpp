/*
 * Counts seconds of play and granted stickers into today's entry and writes them to the history
 * file. Update adds the time and saves at intervals; a new sticker, lost focus, a pause and
 * quitting lead to Save as well. Save first follows the data folder, so that the counts go to the
 * file of the child they belong to. The dirty flag marks changes still to be written.
 */
#include "core/play_history_keeper.h"

#include <algorithm>
#include <system_error>

#include "core/game_manager.h"
#include "core/progress_glance.h"
#include "persistence/progress.h"
#include "platform/engine/data_file.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/engine/world_static.h"
#include "platform/input/input.h"
#include "platform/services/data_folder.h"

namespace tamsolo {

namespace {
struct KeeperTag {};
WorldStatic<Ref<PlayHistoryKeeper>, KeeperTag> current{Ref<PlayHistoryKeeper>()};
// A frame longer than this (a suspended machine, a stall) counts as this much play at most.
constexpr double kLongestFrame = 1.0;
}  // namespace

void PlayHistoryKeeper::describe(Type<PlayHistoryKeeper>& t) {
    t.field("glance", &PlayHistoryKeeper::glance)
        .field("saveEvery", &PlayHistoryKeeper::saveEvery)
        .field("idleAfter", &PlayHistoryKeeper::idleAfter);
}

PlayHistoryKeeper* PlayHistoryKeeper::Current() {
    // The first get reads the world's reference, the second the object behind it.
    return current.get().get();
}

std::filesystem::path PlayHistoryKeeper::FilePath() {
    return DataFolder::Path() / PlayHistory::FileName;
}

int PlayHistoryKeeper::Today() {
    return PlayHistory::DayOf(GameManager::Clock()());
}

void PlayHistoryKeeper::Awake() {
    current = Ref<PlayHistoryKeeper>(this);
    Load();
    Progress& progress = Progress::Current();
    // The baseline is taken before listening, so stickers granted earlier are not counted again.
    grantsSeen_ = progress.stickersGranted();
    progress.Listen(*this, [this](unsigned changed) {
        if (!(changed & Progress::Stickers)) return;
        const uint64_t granted = Progress::Current().stickersGranted();
        if (granted == grantsSeen_) return;
        // Following may swap the whole history, so it comes before today's entry is looked up.
        FollowDataFolder();
        // The counter is a running total: 4 seen and 6 granted add 2 to today.
        today().stickers += static_cast<int>(granted - grantsSeen_);
        grantsSeen_ = granted;
        Save();
    });
}

// Replaces the history in memory, so unsaved days have to be written before the call.
void PlayHistoryKeeper::Load() {
    file_ = FilePath();
    dirty_ = false;
    std::string error;
    if (auto loaded = PlayHistory::Load(file_, error)) {
        history_ = std::move(*loaded);
        return;
    }
    history_ = PlayHistory();
    // Kept for a look; the days start again and the save file is not touched.
    const std::filesystem::path aside = AsidePath(file_, ".damaged");
    std::error_code ec;
    // With an error code the rename does not throw; if it fails, the warning just leaves out the
    // kept file's name.
    std::filesystem::rename(file_, aside, ec);
    Log::Warning("history: " + error + "; a new history is started" +
                 (ec ? std::string() : " (the old file is kept as " + aside.filename().string() + ")"));
}

bool PlayHistoryKeeper::FollowDataFolder() {
    const std::filesystem::path file = DataFolder::Resolve() / PlayHistory::FileName;
    if (file == file_) return false;
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) {
        // Moved with the folder's other files (the first child's move into a folder of its own): the
        // days in memory hold the moved file and what came since.
        file_ = file;
        // The file at the new place may lack the latest counts, so the next save on focus loss or
        // pause must not be skipped.
        dirty_ = true;
        return true;
    }
    // The days counted so far belong to the folder they were counted in.
    if (dirty_) Write();
    // Load changes both the path and the history, so it can only come after the write to the old
    // folder.
    Load();
    return true;
}

bool PlayHistoryKeeper::Write() {
    std::string error;
    // A failed write leaves the dirty flag as it was, and a later save can try again.
    if (!history_.Save(file_, error)) {
        Log::Error("history cannot be saved: " + error);
        return false;
    }
    dirty_ = false;
    return true;
}

void PlayHistoryKeeper::OnDestroy() {
    // Another keeper may have taken the place in its Awake; its reference must survive this one's
    // end.
    if (Current() == this) current = Ref<PlayHistoryKeeper>();
}

void PlayHistoryKeeper::Update() {
    // Unscaled time counts real seconds whatever the time scale; a stall of 5 seconds adds 1.
    const double dt = std::min<double>(Time::unscaledDeltaTime(), kLongestFrame);
    if (Input::touchCount() > 0 || Input::anyKeyDown() || Input::GetMouseButton(0)) sinceInput_ = 0;
    sinceInput_ += dt;
    const bool playing = counting && World::Current().applicationFocused() && !paused_ &&
                         Time::timeScale() > 0 && sinceInput_ <= idleAfter;
    if (!playing) return;
    sinceFollow_ += dt;
    // The folder is checked about once per counted second, and before this frame's time is added
    // to a day.
    if (sinceFollow_ >= 1) {
        sinceFollow_ = 0;
        FollowDataFolder();
    }
    today().seconds += dt;
    dirty_ = true;
    sinceSave_ += dt;
    if (sinceSave_ >= saveEvery) Save();
}

bool PlayHistoryKeeper::Save() {
    // Reset even if the write fails, so Update waits another interval instead of trying again in
    // each frame.
    sinceSave_ = 0;
    FollowDataFolder();
    const Progress& progress = Progress::Current();
    // Without a bound record the history keeps its earlier subjects and tiles.
    if (glance && progress.bound()) glance->Fill(progress.record(), history_);
    history_.Trim(Today());
    return Write();
}

void PlayHistoryKeeper::OnApplicationFocus(bool focused) {
    if (!focused && dirty_) Save();
}

void PlayHistoryKeeper::OnApplicationPause(bool paused) {
    paused_ = paused;
    if (paused && dirty_) Save();
}

void PlayHistoryKeeper::OnApplicationQuit() {
    // Saved without asking the dirty flag, which changes made directly through history() do not
    // set.
    Save();
}

}  // namespace tamsolo

#pragma once

#include <memory>
#include <string>

#include "persistence/record/play_history.h"
#include "platform/engine/component.h"

namespace tamsolo {

class ProgressGlance;

/// Keeps the child's days on the app object: the stickers granted and the time played each day (counted
/// while the app is in front, not paused and touched within the last few minutes), in the data folder's
/// history file, saved every half minute of play, when a sticker is won and when the app loses focus,
/// pauses or quits. Each save also writes where the child stands (from `glance`), for the report. The days
/// follow the data folder: when it changes, they are written back to the old one and read from the new.
class PlayHistoryKeeper : public Component {
public:
    static void describe(Type<PlayHistoryKeeper>& t);

    std::shared_ptr<ProgressGlance> glance;
    /// Seconds of play between saves.
    float saveEvery = 30;
    /// Seconds without a touch or a key after which the time is no longer counted.
    float idleAfter = 180;
    /// Off while something that is no play covers the app (the daily limit's rest screen).
    bool counting = true;

    /// The current world's keeper; null when there is none.
    static PlayHistoryKeeper* Current();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    /// Today by the app's clock.
    static int Today();
    const PlayHistory& history() const { return history_; }
    /// The history to change in place (the next save writes it).
    PlayHistory& history() { return history_; }
    /// Today's entry, for the daily limit's marks.
    PlayHistory::Day& today() { return history_.At(Today()); }
    /// Writes the file now (with the current picture of the progress); false, with one log line, when it
    /// could not.
    bool Save();
    static std::filesystem::path FilePath();
    /// When the data folder is another than the one the days were read from (another child's), writes
    /// them back there and reads the new folder's; true when it changed.
    bool FollowDataFolder();

private:
    void Load();
    bool Write();

    std::filesystem::path file_;
    double sinceFollow_ = 0;
    PlayHistory history_;
    uint64_t grantsSeen_ = 0;
    double sinceSave_ = 0;
    double sinceInput_ = 0;
    bool paused_ = false;
    bool dirty_ = false;
};

}  // namespace tamsolo

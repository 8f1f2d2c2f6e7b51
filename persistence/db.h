#pragma once

#include <optional>
#include <string>
#include <vector>

#include "persistence/prefs.h"
#include "platform/engine/component.h"

namespace tamsolo {

/// Holds the live player record on the app object: loads it from the save file when created and writes
/// it back at the app's save points. Every screen changes the record in place through Toolbox::DB().
class DB : public Component {
public:
    static void describe(Type<DB>& t);

    // Settings of the default record: the array lengths come from the content.
    int stickerKinds = 5;
    int shopItems = 4;
    /// One entry per activity: whether it is unlocked on a first start.
    std::vector<bool> unlockedAtStart;
    /// The library name written in the save file.
    std::string libraryName = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    /// Off only in benchmarks and tests that measure: a save normally reaches the disk before it returns.
    bool syncSaves = true;

    /// The live record; the default record until the load replaces it.
    Prefs prefs;

    void Awake() override;
    void Update() override;
    /// Saves the record when it differs from what was last written: every change reaches the file by the
    /// end of the frame that made it, and a frame writes at most once.
    void LateUpdate() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    /// Writes the record when it changed since the last save (or a failed save waits for its retry).
    /// True when the file now holds the live record.
    bool SaveIfChanged();

    /// Loads the save file, or writes the default record when there is none or it cannot be used (an
    /// unusable file is kept under another name first).
    void Load_Binary_Prefs();
    /// Writes the live record; a failure is logged and the record stays as it is. True on success.
    bool Save_Binary_Prefs();
    /// The data folder + "/file".
    std::string Get_FilePath() const;
    bool isArrayStructureSame(const Prefs& _loadedPref) const;
    void HandleChanges(Prefs _loadedPrefs);
    /// The JSON form of the record at the same path (developer use only).
    void Save_Prefs();
    void Load_Prefs();

    /// The default record these settings describe.
    Prefs DefaultRecord() const;

private:
    void Save_Binary_Prefs_Bound();

    /// The record as the file holds it, once a load or a save has told.
    std::optional<Prefs> saved_;
    /// After a failed save, the unscaled time before which changes are not written again (one error line
    /// per attempt, not one per frame).
    double retryAt_ = 0;
};

}  // namespace tamsolo

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "persistence/record/prefs.h"
#include "persistence/record/save_file.h"
#include "persistence/server_prefs.h"
#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace tamsolo {

class HttpClient;
class HttpRequest;
class Progress;
class World;

/// Holds the live player record on the app object: loads it from the save file when created and writes
/// it back whenever the world's Progress, its one writer, has changed it. Screens read and change it
/// through Progress.
/// It also holds the online configuration: the built-in document until a download replaces it.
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

    /// The live record; the default record until the load replaces it. Written through Progress only.
    Prefs prefs;

    // Online configuration.
    /// Resource path (without ".json") of the built-in configuration document, the one in force until a
    /// download succeeds, so that the cross-promotion popup also works offline.
    std::string defaultServerPrefs;
    /// The shipped pictures of the built-in document's cpData entries, entry by entry.
    std::vector<std::shared_ptr<Sprite>> defaultPictures;
    /// Where GetOnlineData fetches the document; set by the app before it starts the download.
    std::string serverPrefsLink;
    /// The configuration in force: the built-in one until a download replaces it. Never saved.
    ServerPrefs serverPrefs;
    /// The running app's entry as first found; kept (with its stepped cpIndex) when a new document
    /// arrives.
    std::optional<GameData> mygameData;
    /// The client the downloads use; the process-wide one when null (tests hand in their own).
    HttpClient* httpClient = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    /// Saves the record when Progress changed it since the last save: every change reaches the file by
    /// the end of the frame that made it, and a frame writes at most once.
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

    /// Downloads the configuration document and applies it; on success starts the picture chain.
    Routine GetOnlineData();
    /// Downloads the picture of cpData[curIndex], then those of the later entries one after another;
    /// after the last one the ad manager is initialised once more.
    Routine GetCrossPromotionTexture(int curIndex);
    bool isServerPrefAvailable() const;
    /// The running app's entry, cached on first use; null when the document has none.
    GameData* GetMyAppGameData();
    /// The running app's settings in the document now in force (falling back to the built-in document,
    /// then to the record's constructed values): what paces the ads and places the popup.
    const GameData& CurrentAppSettings() const;
    /// Rises whenever the configuration or one of its pictures changes, so screens can show the news.
    int serverPrefsVersion() const { return serverPrefsVersion_; }
    /// The built-in configuration with its shipped pictures.
    ServerPrefs LoadDefaultServerPrefs() const;

    /// Where the current world's app log lines go (its game manager's log once it is up; the engine log
    /// before).
    static std::function<void(const std::string&)>& AppLog();
    /// True while the save file is one that could not be read: nothing is written over it until a later
    /// read of it succeeds.
    bool holdingUnreadFile() const { return fileUnread_; }

private:
    void Save_Binary_Prefs_Bound();

    /// True when the file holds the record as it was at Progress's revision savedRevision_.
    bool savedKnown_ = false;
    uint64_t savedRevision_ = 0;
    bool Saved() const;
    void MarkSaved();
    Progress* progress_ = nullptr;
    /// After a failed save, the unscaled time before which changes are not written again (one error line
    /// per attempt, not one per frame).
    double retryAt_ = 0;
    HttpClient& Client();

    ServerPrefs builtIn_;
    int serverPrefsVersion_ = 0;
    int documentGeneration_ = 0;

    SaveFile::SaveOptions Options() const;
    /// Reads the held file again; when it reads now, this session's operations are played onto it.
    bool ReadBackHeldFile();

    bool fileUnread_ = false;
    bool holdReported_ = false;
    World* watchWorld_ = nullptr;
    int watchStep_ = -1;
};

}  // namespace tamsolo

/*
 * Owns the progress record, keeps it in step with its save file, and holds the online
 * configuration. Awake binds a default record to Progress, loads the file over it and installs the
 * built-in configuration; after that, LateUpdate saves whenever the revision in Progress differs
 * from the last one saved. A save file that cannot be read is held: it is not overwritten, and
 * Progress keeps a journal of operations that is replayed onto the file's record once it can be
 * read. GetOnlineData replaces the configuration and starts a chain of picture downloads, which
 * ends by initializing the ads.
 */
#include "persistence/db.h"

#include <SDL2/SDL_surface.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include "ads/ads_manager.h"
#include "persistence/progress.h"
#include "persistence/record/prefs_json.h"
#include "persistence/record/prefs_migration.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/input/key_code.h"
#include "platform/net/http_client.h"
#include "platform/render/screen_capture.h"
#include "platform/render/sprite.h"
#include "platform/services/application.h"
#include "platform/services/data_folder.h"

namespace tamsolo {

namespace {
// How long a failed save waits before the next attempt.
constexpr double kRetrySeconds = 2.0;
}  // namespace

void DB::describe(Type<DB>& t) {
    t.field("stickerKinds", &DB::stickerKinds)
        .field("shopItems", &DB::shopItems)
        .field("unlockedAtStart", &DB::unlockedAtStart)
        .field("libraryName", &DB::libraryName)
        .field("syncSaves", &DB::syncSaves)
        .field("defaultServerPrefs", &DB::defaultServerPrefs)
        .field("defaultPictures", &DB::defaultPictures)
        .method<&DB::Save_Binary_Prefs_Bound>("Save_Binary_Prefs");
}

// Builds the record of a new player, which also gives the loading and migration code the expected
// list lengths. Negative counts are raised to zero first; converted directly to size_t, -1 would
// ask for an enormous list. The opened flags get one entry per activity in unlockedAtStart.
Prefs DB::DefaultRecord() const {
    Prefs p;
    p.rewardVal = std::vector<int32_t>(static_cast<size_t>(std::max(0, stickerKinds)), 0);
    p.productBought = std::vector<bool>(static_cast<size_t>(std::max(0, shopItems)), false);
    p.unlockedActivity = unlockedAtStart;
    p.activityOpened = std::vector<bool>(unlockedAtStart.size(), false);
    return p;
}

void DB::Awake() {
    prefs = DefaultRecord();
    progress_ = &Progress::Current();
    // Bound before loading, so that Load_Binary_Prefs can report the replaced record through
    // progress_. Later loads assign into the same prefs object, so the binding still holds.
    progress_->Bind(prefs);
    Load_Binary_Prefs();
    builtIn_ = LoadDefaultServerPrefs();
    // Until an online document arrives, the built-in one is in use. builtIn_ stays unchanged as
    // the fallback of CurrentAppSettings.
    serverPrefs = builtIn_;
    // After every script's LateUpdate and before layout and drawing: a change shows in its own frame.
    watchWorld_ = &World::Current();
    watchStep_ = watchWorld_->AddSystem(FramePhase::Tweens, [this] { progress_->Deliver(); });
}

void DB::OnDestroy() {
    // The registered step captures this, so it has to be removed before the object goes away.
    if (watchWorld_) watchWorld_->RemoveSystem(watchStep_);
    watchWorld_ = nullptr;
    if (progress_) progress_->Unbind(prefs);
}

// The record counts as saved while its revision equals the one noted at the last save. If revision
// 7 was noted and a change makes it 8, LateUpdate writes the file. savedKnown_ is false when the
// file is not known to hold the record, whatever the revision.
bool DB::Saved() const {
    return savedKnown_ && (!progress_ || savedRevision_ == progress_->revision());
}

void DB::MarkSaved() {
    savedKnown_ = true;
    savedRevision_ = progress_ ? progress_->revision() : 0;
}

void DB::Update() {
    // The developer's key: a capture of the screen, replacing the last one.
    if (Input::GetKeyDown(KeyCode::F1)) CaptureScreenshot(DataFolder::Path(), "Screenshot.png");
}

std::string DB::Get_FilePath() const {
    return (DataFolder::Path() / "file").string();
}

SaveFile::SaveOptions DB::Options() const {
    SaveFile::SaveOptions options;
    options.sync = syncSaves;
    options.libraryName = libraryName;
    return options;
}

// Leftover temporaries of interrupted saves are removed before the file is opened. Whatever the
// outcome, prefs holds a usable record afterwards, and the switch at the end only reports what
// happened.
void DB::Load_Binary_Prefs() {
    if (const int stale = SaveFile::RemoveStaleTemporaries(Get_FilePath()))
        Log::Info("removed " + std::to_string(stale) + " unfinished save file(s)");
    SaveFile::Opened opened = SaveFile::LoadOrCreate(Get_FilePath(), DefaultRecord(), Options());
    prefs = std::move(opened.prefs);
    // The operations so far belong to the record that was live before.
    if (progress_) {
        progress_->ForgetJournal();
        progress_->Replaced();
    }
    // What the file now holds. A migrated record differs from it, and so does a default record whose
    // write failed: the first frame writes them. A file that could not be read is tried again then.
    savedKnown_ = false;
    fileUnread_ = opened.source == SaveFile::Opened::Source::Unread;
    if (opened.source == SaveFile::Opened::Source::Loaded ||
        (opened.source != SaveFile::Opened::Source::Migrated && !fileUnread_ && opened.saveError.empty()))
        MarkSaved();
    switch (opened.source) {
        case SaveFile::Opened::Source::Loaded:
        case SaveFile::Opened::Source::Migrated:
            if (!opened.outOfRange.empty())
                Log::Warning("the save file holds a value the app never stores (" + opened.outOfRange +
                             "); the record is used as it is");
            break;
        case SaveFile::Opened::Source::Created:
            if (!opened.saveError.empty())
                Log::Error("the save file could not be written: " + opened.saveError);
            break;
        case SaveFile::Opened::Source::Replaced:
            Log::Warning("the save file could not be read (" + opened.loadError + "); it was kept as " +
                         opened.damagedCopy.string() + " and a new one was started");
            if (!opened.saveError.empty())
                Log::Error("the save file could not be written: " + opened.saveError);
            break;
        case SaveFile::Opened::Source::Unread:
            fileUnread_ = true;
            Log::Error(
                "the save file could not be read (" + opened.loadError +
                "); it is left as it is, and this session's progress is kept in memory until it can be");
            break;
    }
}

// Tries again to read a file that was held. False means it still cannot be read and must not be
// written; true means the caller may save. If the file yields a record, the session's journal is
// replayed onto it and the result becomes the live record. If a fresh file was started instead,
// the record in memory stays as it is and is saved next.
bool DB::ReadBackHeldFile() {
    const Prefs start = DefaultRecord();
    SaveFile::Opened opened = SaveFile::LoadOrCreate(Get_FilePath(), start, Options());
    if (opened.source == SaveFile::Opened::Source::Unread) {
        // The attempts repeat every two seconds while the file stays unreadable, so the warning is
        // given once.
        if (!holdReported_) {
            holdReported_ = true;
            Log::Warning("the progress was not saved: the save file still cannot be read (" +
                         opened.loadError + ")");
        }
        return false;
    }
    fileUnread_ = false;
    if (opened.source == SaveFile::Opened::Source::Loaded ||
        opened.source == SaveFile::Opened::Source::Migrated) {
        // As a normal run on the file's record would have left it, plus what was done since the start.
        if (progress_) progress_->Replay(opened.prefs);
        prefs = std::move(opened.prefs);
        if (progress_) {
            progress_->ForgetJournal();
            progress_->Replaced();
        }
        Log::Info("the save file could be read again; this session's progress was added to it");
    }
    return true;
}

bool DB::Save_Binary_Prefs() {
    // Writing straight away would replace progress that is still in the unread file, so a held
    // file has to be read back first.
    if (fileUnread_ && !ReadBackHeldFile()) {
        retryAt_ = Time::unscaledTime() + kRetrySeconds;
        return false;
    }
    SaveFile::SaveResult result = SaveFile::Save(prefs, Get_FilePath(), Options());
    if (!result) {
        Log::Error("the progress could not be saved: " + result.error);
        retryAt_ = Time::unscaledTime() + kRetrySeconds;
        return false;
    }
    // Marked only after the write succeeded; a failed one leaves the record unsaved, so LateUpdate
    // tries again.
    MarkSaved();
    // Only a held file needs the operations again; the file holds them now.
    if (progress_) progress_->ForgetJournal();
    // Zero means that no retry is waiting; LateUpdate tests for a value above zero.
    retryAt_ = 0;
    return true;
}

bool DB::SaveIfChanged() {
    if (Saved()) return true;
    return Save_Binary_Prefs();
}

// Runs after the frame's updates, so several changes in one frame lead to one write. After a
// failure at 10.0 seconds, nothing is tried here until 12.0. Unscaled time keeps the wait running
// while game time is stopped.
void DB::LateUpdate() {
    if (Saved()) return;
    if (retryAt_ > 0 && Time::unscaledTime() < retryAt_) return;
    Save_Binary_Prefs();
}

void DB::OnApplicationFocus(bool focused) {
    // Losing focus, pausing and quitting save at once without waiting for the retry time, as no
    // later frame may follow.
    if (!focused) SaveIfChanged();
}

void DB::OnApplicationPause(bool paused) {
    if (paused) SaveIfChanged();
}

void DB::OnApplicationQuit() {
    SaveIfChanged();
}

void DB::Save_Binary_Prefs_Bound() {
    Save_Binary_Prefs();
}

bool DB::isArrayStructureSame(const Prefs& _loadedPref) const {
    return PrefsMigration::isArrayStructureSame(DefaultRecord(), _loadedPref);
}

void DB::HandleChanges(Prefs _loadedPrefs) {
    prefs = PrefsMigration::HandleChanges(DefaultRecord(), std::move(_loadedPrefs));
    // Tells Progress that the whole record was exchanged, as no single operation accounts for the
    // difference.
    if (progress_) progress_->Replaced();
}

void DB::Save_Prefs() {
    std::ofstream out(Get_FilePath(), std::ios::binary | std::ios::trunc);
    out << PrefsJson::Print(prefs);
    if (!out) Log::Error("the JSON form of the record could not be written to " + Get_FilePath());
}

// A missing file is created from the live record. Text that cannot be parsed leaves the live
// record untouched.
void DB::Load_Prefs() {
    std::ifstream in(Get_FilePath(), std::ios::binary);
    if (!in) {
        Save_Prefs();
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    LoadResult loaded = PrefsJson::Parse(text.str());
    if (!loaded) {
        Log::Error("the JSON form of the record could not be read: " + loaded.error);
        return;
    }
    prefs = std::move(*loaded.prefs);
    if (progress_) progress_->Replaced();
}

// Online configuration.

namespace {
// Held as a service of the world, so each world has its own sink; until it is replaced, lines go
// to the normal log.
struct AppLogSink {
    std::function<void(const std::string&)> write = [](const std::string& line) { Log::Info(line); };
};
}  // namespace

// Returns a reference, so a caller can assign another function to redirect the lines.
std::function<void(const std::string&)>& DB::AppLog() {
    return World::Current().services().Get<AppLogSink>().write;
}

HttpClient& DB::Client() {
    // A client set on this object takes the place of the shared one.
    return httpClient ? *httpClient : HttpClient::Shared();
}

ServerPrefs DB::LoadDefaultServerPrefs() const {
    ServerPrefs loaded;
    if (defaultServerPrefs.empty()) return loaded;
    const std::string where = defaultServerPrefs + ".json";
    // Tested before the file is opened, so a path that leads out of the asset folder is never
    // read.
    if (!Resources::IsSafePath(defaultServerPrefs)) {
        Log::Error("DB: the built-in configuration path " + defaultServerPrefs + " leaves the asset folder");
        return loaded;
    }
    std::ifstream in(Resources::Root() / where, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!in || !ParseServerPrefs(text.str(), loaded, &error)) {
        Log::Error("DB: the built-in configuration " + where + " cannot be read" +
                   (error.empty() ? std::string() : ": " + error));
        // Returns a new, empty configuration, because the parser may already have written part of
        // its result into loaded.
        return ServerPrefs{};
    }
    if (defaultPictures.size() != loaded.cpData.size())
        Log::Error("DB: the built-in configuration has " + std::to_string(loaded.cpData.size()) +
                   " cross-promotion entries but " + std::to_string(defaultPictures.size()) + " pictures");
    // Pictures belong to the entries by position. When the counts differ, the pairs that exist are
    // still used and the other entries keep no picture from here.
    for (size_t i = 0; i < loaded.cpData.size() && i < defaultPictures.size(); ++i)
        loaded.cpData[i].tex = defaultPictures[i];
    return loaded;
}

namespace {
// A picture is kept no larger than the popup shows it (its picture box at the reference resolution),
// within an even share of one budget for all the promoted apps' pictures.
constexpr int kPictureWidth = 920;
constexpr int kPictureHeight = 690;
constexpr size_t kPicturesBudgetBytes = size_t{32} << 20;

// The total is 32 times 1,048,576, or 33,554,432 bytes. It is divided by the largest number of
// entries allowed and not by the number present, so one picture's limit does not depend on how
// many others the document lists.
std::shared_ptr<Sprite> SpriteOf(const SDL_Surface& picture) {
    const PixelView view{picture.w, picture.h, picture.pitch, static_cast<const uint8_t*>(picture.pixels)};
    return Sprite::FromPixels(
        ShrinkToFit(view, kPictureWidth, kPictureHeight, kPicturesBudgetBytes / kMaxPromotionEntries / 4));
}
}  // namespace

Routine DB::GetOnlineData() {
    std::shared_ptr<HttpRequest> request = Client().GetText(serverPrefsLink);
    // A named awaiter: GCC 12 destroys a temporary one holding a std::function twice.
    WaitUntil done{[request] { return request->IsDone(); }};
    co_await done;
    // An HTTP error status is not told apart: its body goes to the parser like any other.
    if (request->Result() == HttpResult::NetworkError || request->Result() == HttpResult::Cancelled) {
        Log::Info("Error: " + request->Error());
        co_return;
    }
    ServerPrefs parsed;
    if (!ParseServerPrefs(request->Text(), parsed)) {
        AppLog()("Server Prefs Getting Failed!");
        co_return;
    }
    // The list is cut before the document goes live, so the picture chain only sees entries that
    // are kept.
    if (const size_t dropped = KeepFirstPromotedApps(parsed, Application::Identifier()))
        Log::Warning("DB: the configuration lists more than " + std::to_string(kMaxPromotedApps) +
                     " apps to promote; the last " + std::to_string(dropped) + " entries are left out");
    serverPrefs = std::move(parsed);
    // A chain still downloading for the previous document sees the new number after its wait and
    // stops. The version beside it also rises with each picture stored, while the generation
    // changes only with a whole document.
    ++documentGeneration_;
    ++serverPrefsVersion_;
    if (!serverPrefs.cpData.empty()) StartCoroutine(GetCrossPromotionTexture(0));
}

// Downloads one picture, stores it and starts the next step, so only one download of a chain runs
// at a time. The ads are initialized after the last picture is in place; a failed download ends
// the chain before that.
Routine DB::GetCrossPromotionTexture(int curIndex) {
    // Each step belongs to the document it was started for; a newer one runs its own chain.
    const int generation = documentGeneration_;
    if (curIndex < 0 || curIndex >= static_cast<int>(serverPrefs.cpData.size())) co_return;
    std::shared_ptr<HttpRequest> request =
        Client().GetPicture(serverPrefs.cpData[static_cast<size_t>(curIndex)].texturePath);
    WaitUntil done{[request] { return request->IsDone(); }};
    co_await done;
    // A picture that does not decode, or one over the client's limits, counts as a failed download.
    if (!request->Succeeded() || !request->Picture()) {
        Log::Info(request->Error());
        co_return;
    }
    // The document may have been replaced during the wait, and then curIndex could name another
    // app's entry or lie past the end. This check must stay ahead of the write.
    if (generation != documentGeneration_) co_return;
    serverPrefs.cpData[static_cast<size_t>(curIndex)].tex = SpriteOf(*request->Picture());
    ++serverPrefsVersion_;
    if (curIndex + 1 < static_cast<int>(serverPrefs.cpData.size())) {
        StartCoroutine(GetCrossPromotionTexture(curIndex + 1));
    } else if (AdsManager* ads = AdsManager::instance) {
        ads->Initialize();
    }
}

bool DB::isServerPrefAvailable() const {
    return !serverPrefs.gameData.empty() && !serverPrefs.cpData.empty();
}

// Keeps its own copy of the entry, so the pointer stays valid when serverPrefs is replaced. Once
// found, the copy is not renewed by a later document; until then, each call searches again.
GameData* DB::GetMyAppGameData() {
    if (mygameData) return &*mygameData;
    const GameData* found = FindGameData(serverPrefs, Application::Identifier());
    if (!found) return nullptr;
    mygameData = *found;
    return &*mygameData;
}

// Looks in the current configuration first, then in the built-in one, and last falls back to a
// default-constructed entry, so the caller needs no null check. The reference may point into
// serverPrefs, so it should not be kept across a new document.
const GameData& DB::CurrentAppSettings() const {
    static const GameData constructed;
    if (const GameData* entry = FindGameData(serverPrefs, Application::Identifier())) return *entry;
    if (const GameData* entry = FindGameData(builtIn_, Application::Identifier())) return *entry;
    return constructed;
}

}  // namespace tamsolo

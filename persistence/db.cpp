#include "persistence/db.h"

#include <fstream>
#include <sstream>

#include "persistence/prefs_json.h"
#include "persistence/prefs_migration.h"
#include "persistence/save_file.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/input/key_code.h"
#include "platform/render/screen_capture.h"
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
        .method<&DB::Save_Binary_Prefs_Bound>("Save_Binary_Prefs");
}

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
    Load_Binary_Prefs();
}

void DB::Update() {
    // The developer's key: a capture of the screen, replacing the last one.
    if (Input::GetKeyDown(KeyCode::F1)) CaptureScreenshot(DataFolder::Path(), "Screenshot.png");
}

std::string DB::Get_FilePath() const {
    return (DataFolder::Path() / "file").string();
}

void DB::Load_Binary_Prefs() {
    SaveFile::SaveOptions options;
    options.sync = syncSaves;
    options.libraryName = libraryName;
    SaveFile::Opened opened = SaveFile::LoadOrCreate(Get_FilePath(), DefaultRecord(), options);
    prefs = std::move(opened.prefs);
    // What the file now holds. A migrated record differs from it, and so does a default record whose
    // write failed: the first frame writes them.
    saved_.reset();
    if (opened.source == SaveFile::Opened::Source::Loaded ||
        (opened.source != SaveFile::Opened::Source::Migrated && opened.saveError.empty()))
        saved_ = prefs;
    switch (opened.source) {
        case SaveFile::Opened::Source::Loaded:
        case SaveFile::Opened::Source::Migrated:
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
    }
}

bool DB::Save_Binary_Prefs() {
    SaveFile::SaveOptions options;
    options.sync = syncSaves;
    options.libraryName = libraryName;
    SaveFile::SaveResult result = SaveFile::Save(prefs, Get_FilePath(), options);
    if (!result) {
        Log::Error("the progress could not be saved: " + result.error);
        retryAt_ = Time::unscaledTime() + kRetrySeconds;
        return false;
    }
    saved_ = prefs;
    retryAt_ = 0;
    return true;
}

bool DB::SaveIfChanged() {
    if (saved_ && *saved_ == prefs) return true;
    return Save_Binary_Prefs();
}

void DB::LateUpdate() {
    if (saved_ && *saved_ == prefs) return;
    if (retryAt_ > 0 && Time::unscaledTime() < retryAt_) return;
    Save_Binary_Prefs();
}

void DB::OnApplicationFocus(bool focused) {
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
}

void DB::Save_Prefs() {
    std::ofstream out(Get_FilePath(), std::ios::binary | std::ios::trunc);
    out << PrefsJson::Print(prefs);
    if (!out) Log::Error("the JSON form of the record could not be written to " + Get_FilePath());
}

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
}

}  // namespace tamsolo

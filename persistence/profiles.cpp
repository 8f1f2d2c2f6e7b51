/*
 * Keeps several children on one device, each with a numbered folder of its own files, and a list
 * file at the data root that names them and says which is current. Open reads that list once,
 * mends or rebuilds it where it can, and points the data folder at the current child; until a list
 * exists, the root itself serves as child one. The first Add, Rename or SetAnimal copies the
 * root's files into child one's folder and then writes the list. Changes to the list go through
 * Store, and memory is put back when the write of an addition, edit or removal fails. A switch
 * must save the old child before the data folder moves and load the new one after it.
 */
#include "persistence/profiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "persistence/db.h"
#include "persistence/record/save_file.h"
#include "platform/engine/data_file.h"
#include "platform/engine/json_read.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/services/data_folder.h"
#include "platform/services/key_value_store.h"

namespace tamsolo {

namespace fs = std::filesystem;

namespace {

// The copy for child one grows under this name until it is complete. ChildId accepts digits only,
// so a half-made copy is not taken for a child.
constexpr const char* kIncoming = ".incoming-1";
// The profiles file holds four short entries; anything far larger is not one the app wrote.
constexpr size_t kMaxFileBytes = 64 * 1024;

// With inUse false the list is empty and the root's files belong to a single child, number 1. With
// inUse true the list has at least one entry: Open does not set it for an empty list, and Remove
// refuses to take the last child.
struct State {
    bool inUse = false;
    std::vector<ChildProfile> children;
    int current = 1;
};

// The state hangs on the current world's services rather than on a static, so callers fetch it
// anew in each call instead of keeping the reference.
State& Get() {
    return World::Current().services().Get<State>();
}

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so the name limit is in
// characters, not bytes: "é" is the two bytes C3 A9 and counts as 1.
size_t CodePoints(const std::string& utf8) {
    return static_cast<size_t>(std::count_if(
        utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A name of blanks only gives an empty string. Otherwise the last position surely exists: for "
// Mia " first is 2 and last is 4, so 4 - 2 + 1 = 3 characters are kept.
std::string Trimmed(const std::string& name) {
    const auto first = name.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return name.substr(first, name.find_last_not_of(" \t\r\n") - first + 1);
}

std::string DefaultName(int id) {
    return "Child " + std::to_string(id);
}

bool KnownAnimal(const std::string& animal) {
    const auto& all = Profiles::Animals();
    return std::find(all.begin(), all.end(), animal) != all.end();
}

// The first animal no child in `children` has (the first of all when every one is taken).
std::string FreeAnimal(const std::vector<ChildProfile>& children) {
    for (const std::string& animal : Profiles::Animals()) {
        if (std::none_of(children.begin(), children.end(),
                         [&](const ChildProfile& c) { return c.animal == animal; }))
            return animal;
    }
    // Taking an animal twice is allowed; this is what keeps the search from ever failing.
    return Profiles::Animals().front();
}

// The keys written here are the ones Parse looks up, so the two must change together.
std::string Print(const std::vector<ChildProfile>& children, int current) {
    nlohmann::json doc = {{"current", current}, {"children", nlohmann::json::array()}};
    for (const ChildProfile& c : children)
        doc["children"].push_back({{"id", c.id}, {"name", c.name}, {"animal", c.animal}});
    return doc.dump(2) + "\n";
}

// The write is atomic because the presence of this file is what marks the migration as done and
// the profiles as in use.
bool WriteList(const fs::path& root, const std::vector<ChildProfile>& children, int current,
               std::string& error) {
    return WriteDataFileAtomically(root / Profiles::kFileName, Print(children, current), error);
}

// A child's folder name is its number and nothing else.
std::optional<int> ChildId(const std::string& folderName) {
    // Two digits at most keeps numbers within 1 to 99, the same range Parse accepts and Add hands
    // out, and means stoi cannot overflow. "12" gives 12, while "0", "123" and "removed-2" give
    // nothing.
    if (folderName.empty() || folderName.size() > 2 ||
        !std::all_of(folderName.begin(), folderName.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int id = std::stoi(folderName);
    return id > 0 ? std::optional<int>(id) : std::nullopt;
}

// The children's folders as they stand, in the order of their numbers.
std::vector<int> FolderIds(const fs::path& root) {
    std::vector<int> ids;
    std::error_code ec;
    // With the error code overload a missing folder yields an empty loop, so the result is an
    // empty list and not an exception.
    for (const auto& entry : fs::directory_iterator(root / Profiles::kFolder, ec)) {
        if (!entry.is_directory(ec)) continue;
        if (auto id = ChildId(entry.path().filename().string())) ids.push_back(*id);
    }
    // Directory order is unspecified; sorting makes a rebuilt list, and the choice of its first
    // child as current, come out the same each time.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// What the file says, or why it cannot be used. Entries that name no usable child are left out and said.
struct Parsed {
    std::vector<ChildProfile> children;
    // Zero is no child's number, so a file without a usable current entry makes Open fall back to
    // the first child.
    int current = 0;
    std::string error;     // the file cannot be used at all
    // Each mend overwrites the one before, so the log names the last of them. Being non-empty is
    // also what tells Open to write the list back.
    std::string repaired;  // what was mended in a usable file
};

// Works in two grades: a fault in one entry sets repaired and goes on, a fault that leaves no list
// at all sets error, upon which Open rebuilds from the folders. Callers must check error before
// using children.
Parsed Parse(const std::string& text) {
    Parsed out;
    std::string parseError;
    const std::optional<nlohmann::json> doc = ParseJson(text, parseError);
    if (!doc) {
        out.error = parseError;
        return out;
    }
    if (!doc->is_object() || !doc->contains("children") || !(*doc)["children"].is_array()) {
        out.error = "no list of children";
        return out;
    }
    for (const nlohmann::json& entry : (*doc)["children"]) {
        if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_number_integer()) {
            out.repaired = "an entry without a child's number was left out";
            continue;
        }
        ChildProfile c;
        // Read at 64 bits and range-checked before narrowing: 4294967297 is refused here, where a
        // direct cast to int would typically have turned it into child 1.
        const int64_t id = entry["id"].get<int64_t>();
        // Of two entries with the same number the first in the file wins.
        if (id < 1 || id > 99 ||
            std::any_of(out.children.begin(), out.children.end(),
                        [&](const ChildProfile& o) { return o.id == id; })) {
            out.repaired = "child number " + std::to_string(id) + " was left out";
            continue;
        }
        c.id = static_cast<int>(id);
        if (entry.contains("name") && entry["name"].is_string()) c.name = entry["name"].get<std::string>();
        // A missing or non-string name leaves c.name empty and so ends up here as well. The child
        // is kept under its plain name, since the number is what leads to its files.
        if (c.name.empty() || CodePoints(c.name) > Profiles::kMaxNameLength) {
            c.name = DefaultName(c.id);
            out.repaired = "child " + std::to_string(c.id) + "'s name was not usable";
        }
        if (entry.contains("animal") && entry["animal"].is_string())
            c.animal = entry["animal"].get<std::string>();
        if (!KnownAnimal(c.animal)) {
            // Left empty for now; the loop after all entries are read fills it in.
            c.animal.clear();
            out.repaired = "child " + std::to_string(c.id) + "'s animal was not known";
        }
        out.children.push_back(std::move(c));
    }
    // The first entries in file order stay. The folders of the others are not touched, and Add
    // passes over numbers whose folder exists.
    if (static_cast<int>(out.children.size()) > Profiles::kMaxChildren) {
        out.children.resize(Profiles::kMaxChildren);
        out.repaired = "more than " + std::to_string(Profiles::kMaxChildren) + " children were listed";
    }
    if (out.children.empty()) {
        out.error = "no child is listed";
        return out;
    }
    for (ChildProfile& c : out.children) {
        if (c.animal.empty()) c.animal = FreeAnimal(out.children);
    }
    if (doc->contains("current") && (*doc)["current"].is_number_integer())
        out.current = static_cast<int>((*doc)["current"].get<int64_t>());
    return out;
}

// Renaming keeps the damaged text for inspection and clears the name for the list that Open writes
// next.
void SetAsideFile(const fs::path& file, const std::string& reason, const fs::path& root) {
    const fs::path aside = AsidePath(file, ".damaged");
    std::error_code ec;
    fs::rename(file, aside, ec);
    Log::Warning(
        "Children: " + file.string() + " is damaged (" + reason + ")" +
        (ec ? "; it could not be moved aside (" + ec.message() + ")" : "; moved to " + aside.string()) +
        "; the list is made again from the children's folders under " + (root / Profiles::kFolder).string());
}

// Must run after each change of inUse or current and before LoadCurrent, which asks DataFolder for
// the path. An empty path stands for the root itself.
void Point(State& s) {
    DataFolder::SetChild(s.inUse ? Profiles::FolderOf(s.current) : fs::path());
}

// Syncing a file does not by itself make its directory entry durable; syncing the folder does that
// for new and renamed names.
bool SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Copies `from` (a folder) into `to`, file by file, each synced; what is not a regular file or a folder
// (a pipe, a device, a link) is left where it is.
bool CopyTree(const fs::path& from, const fs::path& to, bool atRoot, std::string& error) {
    std::error_code ec;
    fs::create_directories(to, ec);
    if (ec) {
        error = DescribeFileError("create", to, ec.value());
        return false;
    }
    for (const auto& entry : fs::directory_iterator(from, ec)) {
        const std::string name = entry.path().filename().string();
        // Only the top level is filtered: a file called "lock" deeper down belongs to the child.
        // The filter also skips the children's folder, inside which the copy is being made, so the
        // copy does not descend into itself.
        if (atRoot && ProfileMigration::IsShared(name)) continue;
        // symlink_status looks at the link itself, so a link to a folder is not followed and
        // cannot lead the copy outside the root or round in a circle.
        const fs::file_status st = entry.symlink_status(ec);
        if (fs::is_directory(st)) {
            if (!CopyTree(entry.path(), to / name, false, error)) return false;
        } else if (fs::is_regular_file(st)) {
            const DataFileRead read = ReadDataFile(entry.path(), size_t{1} << 30);
            if (!read) {
                error = read.error;
                return false;
            }
            if (!WriteDataFileAtomically(to / name, read.bytes, error)) return false;
        } else {
            Log::Warning("Children: " + entry.path().string() +
                         " is not a regular file and stays at the root");
        }
    }
    if (ec) {
        error = DescribeFileError("list", from, ec.value());
        return false;
    }
    return true;
}

DB* FindDB() {
    return World::Current().FindObjectOfType<DB>();
}

// Saves what the current child changed; false when something could not be written (and stays in memory).
bool SaveCurrent() {
    bool ok = KeyValueStore::Save();
    // SaveIfChanged stands before "&& ok" so that the record is still written when the key-value
    // store failed. The other way round, one failure would keep the second save from being tried.
    if (DB* db = FindDB()) ok = db->SaveIfChanged() && ok;
    return ok;
}

// The current child's record and settings from its folder.
void LoadCurrent() {
    // Both the settings and the record belong to the child, so they change over together. Loading
    // replaces what is in memory, hence callers run SaveCurrent first and stop if it fails.
    KeyValueStore::SetFolder(DataFolder::Path());
    if (DB* db = FindDB()) db->Load_Binary_Prefs();
}

}  // namespace

namespace ProfileMigration {

// Decides what stays at the root during the move: logs, the lock and the list serve the device and
// not one child. A new file at the root is copied to child one unless it is named here.
bool IsShared(const std::string& name) {
    static const std::vector<std::string> shared = {
        "lock", "log.txt", "log.txt.old", "audio.log", "audio.log.old", "renderer.txt", Profiles::kFolder};
    if (std::find(shared.begin(), shared.end(), name) != shared.end()) return true;
    // The profiles file with its temporaries and damaged copies, and any save temporary a kill left.
    return name.rfind(Profiles::kFileName, 0) == 0 || name.find(".tmp-") != std::string::npos;
}

// Safe to repeat after a stop at any step, because each step leaves a mark: no target means copy
// again, a target without a list means only the list is missing, and a list means done. The root's
// files are copied, not moved, so a failure leaves them as they were. The hook is called after
// each step.
bool Run(const fs::path& root, const ChildProfile& first, std::string& error, const Hook& after) {
    std::error_code ec;
    if (fs::exists(root / Profiles::kFileName, ec)) return true;
    const fs::path children = root / Profiles::kFolder;
    const fs::path target = children / std::to_string(first.id);
    // The target only gets its name by the rename below, from a finished copy, so its existence is
    // taken as proof that the copy is complete.
    if (!fs::exists(target, ec)) {
        // A copy a kill cut short is made again from the start.
        const fs::path incoming = children / kIncoming;
        fs::remove_all(incoming, ec);
        if (!CopyTree(root, incoming, true, error)) {
            fs::remove_all(incoming, ec);
            return false;
        }
        // The copy's entries are synced before the rename, so that the final name does not reach
        // the disk ahead of what it stands for.
        SyncFolder(incoming);
        if (after) after(Copied);
        fs::rename(incoming, target, ec);
        if (ec) {
            error = DescribeFileError("rename", incoming, ec.value());
            return false;
        }
        SyncFolder(children);
        if (after) after(Renamed);
    }
    // Comes last: once the list exists, Run returns at its first check and Open uses the child
    // folders.
    if (!WriteList(root, {first}, first.id, error)) return false;
    if (after) after(Marked);
    return true;
}

}  // namespace ProfileMigration

// The order matters: FreeAnimal hands them out from the front, and the first is child one's
// default. The words also form the picture and voice clip paths, so a new one needs both
// resources.
const std::vector<std::string>& Profiles::Animals() {
    static const std::vector<std::string> animals = {"lion",  "elephant", "penguin", "giraffe",  "monkey",
                                                     "zebra", "tiger",    "bear",    "kangaroo", "crocodile"};
    return animals;
}

std::string Profiles::PicturePath(const std::string& animal) {
    return "Pictures/Animals/" + animal;
}

std::string Profiles::WordClipPath(const std::string& animal) {
    return "Audio/Voice/Words/" + animal;
}

// Relative to the data root: callers here join it to the root, while Point passes it on as it is.
fs::path Profiles::FolderOf(int id) {
    return fs::path(kFolder) / std::to_string(id);
}

namespace {
// Child one as its record names it.
ChildProfile FirstChild(const fs::path& saveFile) {
    // The default stands when the record cannot be loaded or its player name is unset, blank or
    // too long, so the move into a folder does not depend on a readable save.
    ChildProfile first{1, DefaultName(1), Profiles::Animals().front()};
    const LoadResult record = SaveFile::Load(saveFile);
    if (record && record.prefs->PlayerName() && !Trimmed(*record.prefs->PlayerName()).empty() &&
        CodePoints(*record.prefs->PlayerName()) <= Profiles::kMaxNameLength)
        first.name = Trimmed(*record.prefs->PlayerName());
    return first;
}
}  // namespace

void Profiles::Open() {
    State& s = Get();
    // Starts from nothing, so a repeated Open carries over no children from before.
    s = State{};
    const fs::path root = DataFolder::Root();
    const fs::path file = root / kFileName;
    std::error_code ec;
    const DataFileRead read = ReadDataFile(file, kMaxFileBytes);
    if (read.status == DataFileRead::Status::Missing) {
        // A migration killed after its rename is finished; one killed before it is undone.
        if (fs::is_directory(root / FolderOf(1), ec)) {
            std::string error;
            // The name is taken from the copy in child one's folder, not from the root's file.
            // Since that folder exists, Run skips the copying and only writes the list.
            if (!ProfileMigration::Run(root, FirstChild(root / FolderOf(1) / "file"), error))
                Log::Error("Children: the move into child one's folder could not be finished: " + error);
        } else {
            fs::remove_all(root / kFolder / kIncoming, ec);
        }
    }
    // The repair above may just have written the list, so a missing file is looked for a second
    // time; any other result of the first read stands.
    const DataFileRead again =
        read.status == DataFileRead::Status::Missing ? ReadDataFile(file, kMaxFileBytes) : read;
    // Still no list means profiles were never started, and the root stays the single child's
    // folder.
    if (again.status == DataFileRead::Status::Missing) return Point(s);
    Parsed parsed;
    if (again.status == DataFileRead::Status::Unreadable) {
        // It may well be intact: the folders are used as they are and the file is left alone.
        Log::Error("Children: " + again.error + "; the children's folders are used without their names");
        parsed.error = again.error;
    } else if (!again) {
        parsed.error = again.error;
        SetAsideFile(file, again.error, root);
    } else {
        parsed = Parse(again.bytes);
        if (!parsed.error.empty()) SetAsideFile(file, parsed.error, root);
    }
    if (!parsed.error.empty()) {
        // Nothing is lost: every child's folder is a child again, under a plain name.
        parsed.children.clear();
        // The ids arrive sorted, so when there are more folders than places the lowest numbers are
        // kept.
        for (int id : FolderIds(root)) {
            if (static_cast<int>(parsed.children.size()) == kMaxChildren) break;
            parsed.children.push_back({id, DefaultName(id), ""});
        }
        for (ChildProfile& c : parsed.children)
            c.animal = FreeAnimal(parsed.children);
        if (parsed.children.empty()) return Point(s);  // the root's single child, as before
    } else if (!parsed.repaired.empty()) {
        Log::Warning("Children: " + file.string() + ": " + parsed.repaired);
    }
    s.inUse = true;
    s.children = std::move(parsed.children);
    const bool known = std::any_of(s.children.begin(), s.children.end(),
                                   [&](const ChildProfile& c) { return c.id == parsed.current; });
    // A current number without an entry, including the 0 of a rebuilt list, becomes the first
    // child.
    s.current = known ? parsed.current : s.children.front().id;
    // A rebuilt or mended list is saved at once, so the next start finds it in order. After an
    // unreadable file nothing is written here, as that would replace the real names with plain
    // ones.
    if (again.status != DataFileRead::Status::Unreadable &&
        (!parsed.error.empty() || !parsed.repaired.empty())) {
        std::string error;
        if (!WriteList(root, s.children, s.current, error))
            Log::Error("Children: the list cannot be saved: " + error);
    }
    Point(s);
}

bool Profiles::InUse() {
    return Get().inUse;
}

std::vector<ChildProfile> Profiles::Children() {
    const State& s = Get();
    if (s.inUse) return s.children;
    // The single child of the root is shown as an ordinary entry, so callers need no special case
    // before profiles are in use.
    return {{1, DefaultName(1), Animals().front()}};
}

int Profiles::Current() {
    const State& s = Get();
    return s.inUse ? s.current : 1;
}

ChildProfile Profiles::CurrentChild() {
    for (const ChildProfile& c : Children())
        if (c.id == Current()) return c;
    return Children().front();
}

bool Profiles::ShowPicker() {
    // With one child there is nothing to choose, so the picker appears from the second on.
    return Get().inUse && Get().children.size() > 1;
}

namespace {
// The pointer goes into the vector and is void after an entry is added or erased or the list is
// assigned anew, as StartProfiles does.
ChildProfile* Find(State& s, int id) {
    auto it =
        std::find_if(s.children.begin(), s.children.end(), [&](const ChildProfile& c) { return c.id == id; });
    return it == s.children.end() ? nullptr : &*it;
}

// Writes the list as it stands in memory, so callers change State first and undo it themselves on
// false. The text in what only serves the log line.
bool Store(State& s, const std::string& what) {
    std::string error;
    if (WriteList(DataFolder::Root(), s.children, s.current, error)) return true;
    Log::Error("Children: " + what + " could not be saved: " + error);
    return false;
}

// The name as kept: trimmed; empty when it is too long.
std::optional<std::string> UsableName(const std::string& name, const std::string& fallback) {
    std::string n = Trimmed(name);
    // A blank name is not an error here: Add passes "" as fallback and later picks the plain name,
    // while Rename refuses the empty result.
    if (n.empty()) return fallback;
    if (CodePoints(n) > Profiles::kMaxNameLength || n.find('\0') != std::string::npos) return std::nullopt;
    return n;
}

// Child one's folder from the root's files, and the profiles file naming it.
bool StartProfiles(State& s) {
    if (s.inUse) return true;
    // The migration copies files from disk, so unsaved progress would be missing from child one's
    // folder. FirstChild reads the name from the same saved file.
    if (!SaveCurrent()) {
        Log::Error("Children: what was changed could not be saved, so no child is added");
        return false;
    }
    const ChildProfile first = FirstChild(DataFolder::Root() / "file");
    std::string error;
    if (!ProfileMigration::Run(DataFolder::Root(), first, error)) {
        Log::Error("Children: the first child's folder could not be made: " + error);
        return false;
    }
    // Memory changes only after the folder and the list are on disk, so a failure above leaves the
    // single child running from the root.
    s.inUse = true;
    s.children = {first};
    s.current = first.id;
    Point(s);
    LoadCurrent();
    return true;
}

// A new child's record: the device's switches and the grown-up's consent as the current child has them.
void WriteFirstRecord(const fs::path& folder, const std::string& name) {
    DB* db = FindDB();
    if (!db) return;
    // Built apart from the DB's live record, which goes on belonging to the current child.
    // Progress starts at the defaults; only the fields copied below are shared by the device or
    // the grown-up.
    Prefs p = db->DefaultRecord();
    const Prefs& now = db->prefs;
    p.firstRun = false;
    p.gameAudio = now.gameAudio;
    p.gameMusic = now.gameMusic;
    p.ads_UserConsent = now.ads_UserConsent;
    p.ads_CCPA = now.ads_CCPA;
    p.ads_LocationPermission = now.ads_LocationPermission;
    p.firstTimeOpenTime = now.firstTimeOpenTime;
    p.playerName = name;
    SaveFile::SaveOptions options;
    options.sync = db->syncSaves;
    options.libraryName = db->libraryName;
    if (SaveFile::SaveResult saved = SaveFile::Save(p, (folder / "file").string(), options); !saved)
        Log::Error("Children: the new child's save file could not be written: " + saved.error);
}
}  // namespace

bool Profiles::Switch(int id) {
    State& s = Get();
    // Comes before the check on inUse, so asking for child 1 succeeds even while the root is the
    // only child.
    if (id == Current()) return true;
    if (!s.inUse || !Find(s, id)) {
        Log::Warning("Children: there is no child " + std::to_string(id) + " to switch to");
        return false;
    }
    if (!SaveCurrent()) {
        Log::Error("Children: child " + std::to_string(s.current) +
                   "'s progress could not be saved, so the child stays current");
        return false;
    }
    s.current = id;
    // The result is not needed: the old child is already saved, so the switch holds for this
    // session even if the list could not record it, and Store logs the failure.
    Store(s, "the current child");
    // From here on paths lead to the new child, which is why the old one was saved above and the
    // loading follows below.
    Point(s);
    LoadCurrent();
    return true;
}

int Profiles::Add(const std::string& name, const std::string& animal) {
    State& s = Get();
    if (!animal.empty() && !KnownAnimal(animal)) {
        Log::Warning("Children: \"" + animal + "\" is no avatar animal; no child is added");
        return 0;
    }
    if (s.inUse && static_cast<int>(s.children.size()) >= kMaxChildren) {
        Log::Warning("Children: there are " + std::to_string(kMaxChildren) + " children already");
        return 0;
    }
    const std::optional<std::string> kept = UsableName(name, "");
    if (!kept) {
        Log::Warning("Children: a name longer than " + std::to_string(kMaxNameLength) +
                     " letters is not taken");
        return 0;
    }
    // The input checks stand before this call, so a refused name or animal does not set off the
    // move into folders.
    if (!StartProfiles(s)) return 0;
    const fs::path root = DataFolder::Root();
    // The smallest number with neither an entry nor a folder: nobody's files are taken over.
    std::error_code ec;
    int id = 1;
    // With children 1 and 2 listed and a folder 3 left on disk, the new child becomes 4. Reaching
    // 100 means that all of 1 to 99 are taken.
    while (id < 100 && (Find(s, id) || fs::exists(root / FolderOf(id), ec)))
        ++id;
    if (id == 100) {
        Log::Error("Children: every child's number is taken by a folder under " + (root / kFolder).string());
        return 0;
    }
    const fs::path folder = root / FolderOf(id);
    fs::create_directories(folder, ec);
    if (ec) {
        Log::Error("Children: " + DescribeFileError("create", folder, ec.value()));
        return 0;
    }
    const std::string given = kept->empty() ? DefaultName(id) : *kept;
    WriteFirstRecord(folder, given);
    // The animal is picked before the new entry joins the list, so it differs from those of the
    // others while any is free.
    s.children.push_back({id, given, animal.empty() ? FreeAnimal(s.children) : animal});
    if (!Store(s, "the new child")) {
        s.children.pop_back();
        return 0;
    }
    return id;
}

namespace {
// Sets one field of child `id` and keeps the list; the root's single child gets its folder first.
bool Change(int id, std::string ChildProfile::*field, const std::string& value, const std::string& what) {
    State& s = Get();
    // Must come before Find, because it replaces the list and a pointer taken earlier would
    // dangle. Other numbers do not start profiles; they fail in Find.
    if (!s.inUse && id == 1 && !StartProfiles(s)) return false;
    ChildProfile* c = Find(s, id);
    if (!c) {
        Log::Warning("Children: there is no child " + std::to_string(id) + " to change");
        return false;
    }
    // Kept so that memory and file agree again when the list cannot be saved.
    const std::string before = (*c).*field;
    (*c).*field = value;
    if (Store(s, what)) return true;
    (*c).*field = before;
    return false;
}
}  // namespace

bool Profiles::Rename(int id, const std::string& name) {
    const std::optional<std::string> kept = UsableName(name, "");
    if (!kept || kept->empty()) {
        Log::Warning("Children: child " + std::to_string(id) + " cannot be called \"" + name + "\"");
        return false;
    }
    return Change(id, &ChildProfile::name, *kept, "the new name");
}

bool Profiles::SetAnimal(int id, const std::string& animal) {
    if (!KnownAnimal(animal)) {
        Log::Warning("Children: \"" + animal + "\" is no avatar animal");
        return false;
    }
    return Change(id, &ChildProfile::animal, animal, "the new animal");
}

bool Profiles::Remove(int id) {
    State& s = Get();
    // The last child stays so that there is still one to be current.
    if (!s.inUse || !Find(s, id) || s.children.size() < 2) {
        Log::Warning("Children: child " + std::to_string(id) + " cannot be removed (the last child stays)");
        return false;
    }
    if (id == s.current) {
        // The first child other than the one leaving: with 1, 2 and 3 listed, removing 1 leads to
        // 2, and removing 3 leads to 1.
        const int next = s.children.front().id == id ? s.children[1].id : s.children.front().id;
        // The switch saves the leaving child's progress into its folder while that still has its
        // name, and stops later saves from going there.
        if (!Switch(next)) return false;
    }
    const fs::path root = DataFolder::Root();
    // The new name is not a plain number, so FolderIds will not bring the child back when it
    // rebuilds the list, and the number itself becomes free for Add.
    const fs::path aside = AsidePath(root / kFolder / ("removed-" + std::to_string(id)), "");
    std::error_code ec;
    fs::rename(root / FolderOf(id), aside, ec);
    // A failed rename matters only if the folder is there; a child whose folder is already gone
    // can still be taken off the list.
    if (ec && fs::exists(root / FolderOf(id))) {
        Log::Error("Children: child " + std::to_string(id) + "'s folder cannot be moved aside (" +
                   ec.message() + "); the child stays");
        return false;
    }
    const std::vector<ChildProfile> before = s.children;
    std::erase_if(s.children, [&](const ChildProfile& c) { return c.id == id; });
    // Without a saved list the next start would still name this child, so both the entry and the
    // folder's name are put back.
    if (!Store(s, "the removal")) {
        s.children = before;
        fs::rename(aside, root / FolderOf(id), ec);
        return false;
    }
    Log::Info("Children: child " + std::to_string(id) + " was removed; the folder is kept as " +
              aside.string());
    return true;
}

}  // namespace tamsolo

// Children's profiles: the migration of today's single folder, damaged profiles files, and switching.

#include "persistence/profiles.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "persistence/db.h"
#include "persistence/progress.h"
#include "persistence/record/prefs_json.h"
#include "persistence/record/prefs_migration.h"
#include "persistence/record/save_file.h"
#include "persistence/register_types.h"
#include "platform/engine/headless_host.h"
#include "platform/services/data_folder.h"
#include "platform/services/key_value_store.h"
#include "test_support.h"

namespace tamsolo {
namespace {

namespace fs = std::filesystem;
using testing::ReadText;

const char* const kSettings = "{\n  \"Tutorial_Trace\": 1,\n  \"ServerPrefsLink\": \"x\"\n}\n";

class ProfilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPersistenceTypes();
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        dir = fs::temp_directory_path() / ("tamsolo-profiles-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        host = std::make_unique<HeadlessHost>();
        DataFolder::SetOverride(dir);
        KeyValueStore::SetFolder(dir);
    }
    void TearDown() override {
        host.reset();
        fs::remove_all(dir);
    }
    // The app's DB on the fixtures' catalogue: 5 sticker kinds, 4 shop items, 12 activities, 3 open.
    DB* MakeDB() {
        GameObject* app = host->world().CreateObject("App");
        app->SetActive(false);
        auto* db = app->AddComponent<DB>();
        db->unlockedAtStart = std::vector<bool>(12, false);
        for (int i = 0; i < 3; ++i)
            db->unlockedAtStart[static_cast<size_t>(i)] = true;
        db->syncSaves = false;
        app->SetActive(true);
        return db;
    }
    // Today's folder: a save file and the settings at the root.
    void WriteSingleChild(const std::string& fixture) {
        fs::copy_file(fixture, dir / "file");
        std::ofstream(dir / "settings.json") << kSettings;
        std::ofstream(dir / "log.txt") << "shared\n";
    }
    static std::string Json(const fs::path& saveFile) {
        LoadResult read = SaveFile::Load(saveFile);
        return read ? PrefsJson::Print(*read.prefs) : "unreadable: " + read.error;
    }
    static int Complaints(const Log::Capture& log) {
        int n = 0;
        for (const Log::Line& line : log.Lines())
            n += line.level != Log::Level::Info;
        return n;
    }

    fs::path dir;
    std::unique_ptr<HeadlessHost> host;
};

// Every reference record, and a record of an older catalogue, becomes child one's with nothing lost.
TEST_F(ProfilesTest, TodaysFolderBecomesChildOneWhenASecondChildIsAdded) {
    const std::vector<std::pair<std::string, std::string>> fixtures = {
        {testing::FixturePath("default.bin"), testing::FixturePath("default.json")},
        {testing::FixturePath("name_ascii.bin"), testing::FixturePath("name_ascii.json")},
        {testing::FixturePath("few_activities.bin"), testing::FixturePath("few_activities.json")},
        {TAMSOLO_FIXTURE_DIR "/older_catalogue/returning_child.bin",
         TAMSOLO_FIXTURE_DIR "/older_catalogue/returning_child.json"},
    };
    for (const auto& [bin, json] : fixtures) {
        SCOPED_TRACE(bin);
        TearDown();
        SetUp();
        WriteSingleChild(bin);
        Profiles::Open();
        DB* db = MakeDB();
        ASSERT_FALSE(Profiles::InUse());  // nothing moves for a single child
        EXPECT_EQ(DataFolder::Path(), dir);
        const std::string name = db->prefs.PlayerName().value_or("");

        const int second = Profiles::Add("Noor");
        ASSERT_EQ(second, 2);
        EXPECT_TRUE(Profiles::InUse());
        EXPECT_EQ(Profiles::Current(), 1);
        EXPECT_EQ(DataFolder::Path(), dir / "children" / "1");
        // The record as any start makes it of the file (an older catalogue's arrays grown), every value
        // kept; the settings as they were.
        const Prefs fixture = *SaveFile::Load(bin).prefs;
        EXPECT_EQ(ReadText(json), PrefsJson::Print(fixture));
        EXPECT_EQ(Json(dir / "children/1/file"),
                  PrefsJson::Print(*PrefsMigration::Adopt(db->DefaultRecord(), fixture)));
        EXPECT_EQ(ReadText((dir / "children/1/settings.json").string()), kSettings);
        EXPECT_EQ(KeyValueStore::GetInt("Tutorial_Trace"), 1);
        // The shared files stay at the root, and the root's own are still there for an earlier version.
        EXPECT_FALSE(fs::exists(dir / "children/1/log.txt"));
        EXPECT_TRUE(fs::exists(dir / "file"));
        // Child one is named as its record names it.
        EXPECT_EQ(Profiles::Children()[0].name, name.empty() ? "Child 1" : name);
        EXPECT_EQ(Profiles::Children()[1].name, "Noor");
        EXPECT_NE(Profiles::Children()[0].animal, Profiles::Children()[1].animal);

        // A later start reads the same children and the same current child.
        Profiles::Open();
        EXPECT_EQ(Profiles::Children().size(), 2u);
        EXPECT_EQ(DataFolder::Path(), dir / "children" / "1");
    }
}

// A kill after any step leaves a folder the next start reads whole, and the migration then completes.
TEST_F(ProfilesTest, AKillAfterAnyStepOfTheMigrationLeavesAReadableFolder) {
    const std::string fixture = testing::FixturePath("name_ascii.bin");
    const std::string expected = ReadText(testing::FixturePath("name_ascii.json"));
    for (ProfileMigration::Step step :
         {ProfileMigration::Copied, ProfileMigration::Renamed, ProfileMigration::Marked}) {
        SCOPED_TRACE(step);
        TearDown();
        SetUp();
        WriteSingleChild(fixture);
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::string error;
            ProfileMigration::Run(dir, {1, "Sam", "lion"}, error, [step](ProfileMigration::Step done) {
                if (done == step) ::raise(SIGKILL);
            });
            ::_exit(3);  // never reached: the kill comes first
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

        // The next start, in the app's order.
        Profiles::Open();
        KeyValueStore::SetFolder(DataFolder::Path());
        DB* db = MakeDB();
        EXPECT_EQ(Json(DataFolder::Path() / "file"), expected);
        EXPECT_EQ(db->prefs.PlayerName().value_or(""), "Sam");
        EXPECT_EQ(KeyValueStore::GetInt("Tutorial_Trace"), 1);
        EXPECT_FALSE(fs::exists(dir / "children/.incoming-1"));
        // A kill before the rename is undone: the root is child one until a second child is added.
        EXPECT_EQ(Profiles::InUse(), step != ProfileMigration::Copied);
        if (Profiles::InUse()) {
            EXPECT_EQ(Profiles::Children()[0].name, "Sam");
        }
        ASSERT_EQ(Profiles::Add("Noor"), 2);
        EXPECT_EQ(Json(dir / "children/1/file"), expected);
        EXPECT_EQ(Profiles::Children().size(), 2u);
    }
}

TEST_F(ProfilesTest, AHalfCopyLeftByAKillIsMadeAgain) {
    WriteSingleChild(testing::FixturePath("few_activities.bin"));
    fs::create_directories(dir / "children/.incoming-1");
    std::ofstream(dir / "children/.incoming-1/file") << "half";
    std::string error;
    ASSERT_TRUE(ProfileMigration::Run(dir, {1, "Child 1", "lion"}, error)) << error;
    EXPECT_EQ(Json(dir / "children/1/file"), ReadText(testing::FixturePath("few_activities.json")));
}

// A damaged profiles file costs one log line; the children's folders are all kept and listed again.
TEST_F(ProfilesTest, ADamagedProfilesFileIsSetAsideAndTheChildrenAreFoundAgain) {
    struct Case {
        const char* what;
        std::string contents;  // empty: a folder in the file's place
        std::vector<std::string> names;
        int current;
        bool setAside;
    };
    const std::vector<Case> cases = {
        {"not JSON", "{\"children\": [", {"Child 1", "Child 2", "Child 3"}, 1, true},
        {"no list", "{\"current\": 2}", {"Child 1", "Child 2", "Child 3"}, 1, true},
        {"an empty list", "{\"children\": []}", {"Child 1", "Child 2", "Child 3"}, 1, true},
        {"a folder in its place", "", {"Child 1", "Child 2", "Child 3"}, 1, true},
        {"an unknown animal and current child",
         R"({"current": 9, "children": [{"id": 1, "name": "Ada", "animal": "dragon"}, {"id": 3, "name": "Bo", "animal": "lion"}]})",
         {"Ada", "Bo"},
         1,
         false},
        {"an entry without a number and a name too long",
         R"({"current": 3, "children": [{"name": "X"}, {"id": 3, "name": "abcdefghijklmnopqrstuvwxyz", "animal": "lion"}]})",
         {"Child 3"},
         3,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        for (int id : {1, 2, 3}) {
            fs::create_directories(dir / "children" / std::to_string(id));
            std::ofstream(dir / "children" / std::to_string(id) / "settings.json")
                << "{\"Child\": " << id << "}";
        }
        if (c.contents.empty())
            fs::create_directories(dir / "children.json");
        else
            std::ofstream(dir / "children.json") << c.contents;
        Log::Capture log;
        Profiles::Open();
        EXPECT_EQ(Complaints(log), 1);
        ASSERT_TRUE(Profiles::InUse());
        std::vector<std::string> names;
        for (const ChildProfile& p : Profiles::Children())
            names.push_back(p.name);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(Profiles::Current(), c.current);
        KeyValueStore::SetFolder(DataFolder::Path());
        EXPECT_EQ(KeyValueStore::GetInt("Child"), c.current);
        bool aside = false;
        for (const auto& e : fs::directory_iterator(dir))
            aside = aside || e.path().filename().string().rfind("children.json.damaged-", 0) == 0;
        EXPECT_EQ(aside, c.setAside);
        for (int id : {1, 2, 3})
            EXPECT_TRUE(fs::exists(dir / "children" / std::to_string(id) / "settings.json"));
        // The list was written again, and the next start reads it without a word.
        Log::Capture again;
        Profiles::Open();
        EXPECT_EQ(Complaints(again), 0);
        EXPECT_EQ(Profiles::Children().size(), c.names.size());
    }
}

TEST_F(ProfilesTest, EachChildHasItsOwnRecordAndSettings) {
    WriteSingleChild(testing::FixturePath("default.bin"));
    DB* db = MakeDB();
    Profiles::Open();
    const int second = Profiles::Add("Noor");
    ASSERT_TRUE(Progress::Current().GrantSticker(2));
    KeyValueStore::SetInt("Tutorial_Trace", 5);

    ASSERT_TRUE(Profiles::Switch(second));
    EXPECT_EQ(DataFolder::Path(), dir / "children/2");
    EXPECT_EQ((*db->prefs.rewardVal)[2], 0);
    EXPECT_FALSE(db->prefs.firstRun);  // the consent was a grown-up's, given once for the device
    EXPECT_EQ(db->prefs.PlayerName().value_or(""), "Noor");
    EXPECT_FALSE(KeyValueStore::HasKey("Tutorial_Trace"));
    ASSERT_TRUE(Progress::Current().GrantSticker(4));

    ASSERT_TRUE(Profiles::Switch(1));
    EXPECT_EQ((*db->prefs.rewardVal)[2], 1);
    EXPECT_EQ((*db->prefs.rewardVal)[4], 0);
    EXPECT_EQ(KeyValueStore::GetInt("Tutorial_Trace"), 5);
    // Both files on disk, each with its own sticker only.
    EXPECT_EQ((*SaveFile::Load(dir / "children/2/file").prefs->rewardVal)[4], 1);
    EXPECT_EQ((*SaveFile::Load(dir / "children/2/file").prefs->rewardVal)[2], 0);
    EXPECT_EQ((*SaveFile::Load(dir / "children/1/file").prefs->rewardVal)[2], 1);

    // The current child is remembered for the next start.
    Profiles::Open();
    EXPECT_EQ(Profiles::Current(), 1);
    EXPECT_FALSE(Profiles::Switch(7));
}

TEST_F(ProfilesTest, UpToFourChildrenAndARemovedChildsFolderIsKeptAside) {
    MakeDB();
    Profiles::Open();
    EXPECT_EQ(Profiles::Add("Bo"), 2);
    EXPECT_EQ(Profiles::Add("Cy", "zebra"), 3);
    EXPECT_EQ(Profiles::Add("  Di  "), 4);
    EXPECT_EQ(Profiles::Add("Ed"), 0);
    EXPECT_EQ(Profiles::Children()[3].name, "Di");
    EXPECT_EQ(Profiles::Children()[2].animal, "zebra");
    EXPECT_TRUE(Profiles::ShowPicker());

    ASSERT_TRUE(Profiles::Switch(3));
    ASSERT_TRUE(Progress::Current().GrantSticker(1));
    ASSERT_TRUE(Profiles::Remove(3));  // the current child: the first one left takes its place
    EXPECT_EQ(Profiles::Current(), 1);
    EXPECT_FALSE(fs::exists(dir / "children/3"));
    int kept = 0;
    for (const auto& e : fs::directory_iterator(dir / "children")) {
        if (e.path().filename().string().rfind("removed-3-", 0) != 0) continue;
        ++kept;
        EXPECT_EQ((*SaveFile::Load(e.path() / "file").prefs->rewardVal)[1], 1);
    }
    EXPECT_EQ(kept, 1);
    // A new child gets a fresh folder, never the removed child's files.
    EXPECT_EQ(Profiles::Add("Ed"), 3);
    EXPECT_EQ((*SaveFile::Load(dir / "children/3/file").prefs->rewardVal)[1], 0);

    EXPECT_TRUE(Profiles::Rename(2, "Bea"));
    EXPECT_FALSE(Profiles::Rename(2, "   "));
    EXPECT_FALSE(Profiles::SetAnimal(2, "dragon"));
    Profiles::Open();
    EXPECT_EQ(Profiles::Children()[1].name, "Bea");
    for (int id : {2, 3, 4})
        ASSERT_TRUE(Profiles::Remove(id));
    EXPECT_FALSE(Profiles::Remove(1));  // the last child stays
    EXPECT_FALSE(Profiles::ShowPicker());
}

}  // namespace
}  // namespace tamsolo

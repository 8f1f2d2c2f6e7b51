#include "persistence/db.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <sys/stat.h>

#include "persistence/progress.h"
#include "persistence/record/save_file.h"
#include "persistence/register_types.h"
#include "platform/engine/headless_host.h"
#include "platform/services/data_folder.h"
#include "test_support.h"

namespace tamsolo {
namespace {

class DBTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPersistenceTypes();
        dir = std::filesystem::temp_directory_path() /
              ("tamsolo-db-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        host = std::make_unique<HeadlessHost>();
        DataFolder::SetOverride(dir);
    }
    void TearDown() override {
        host.reset();
        std::filesystem::remove_all(dir);
    }
    // The app object's DB as the boot scene configures it: 6 activities, the first 2 unlocked.
    DB* MakeDB(std::vector<bool> unlockedAtStart = {true, true, false, false, false, false}) {
        DB* db = MakeSleepingDB(std::move(unlockedAtStart));
        db->gameObject()->SetActive(true);  // Awake: the load
        return db;
    }
    DB* MakeSleepingDB(std::vector<bool> unlockedAtStart) {
        GameObject* app = host->world().CreateObject("App");
        app->SetActive(false);
        auto* db = app->AddComponent<DB>();
        db->unlockedAtStart = std::move(unlockedAtStart);
        db->syncSaves = false;
        return db;
    }

    std::filesystem::path dir;
    std::unique_ptr<HeadlessHost> host;
};

TEST_F(DBTest, AFileThatCouldNotBeReadEndsAsANormalRunWouldHaveLeftItPlusTheSessionsOperations) {
    // A file of an older version: 6 activities where the app now has 8, the last two of them free.
    Prefs earlier = Prefs::MakeDefault(5, 4, 6, 2);
    (*earlier.rewardVal)[1] = 9;
    (*earlier.unlockedActivity)[4] = true;
    earlier.firstRun = false;
    earlier.gameMusic = false;
    earlier.goldCoins = 5;
    ASSERT_TRUE(SaveFile::Save(earlier, dir / "file"));
    const auto before = testing::ReadBytes((dir / "file").string());

    DB* db = MakeSleepingDB({true, true, true, false, false, false, true, true});
    // What a normal start makes of the file.
    std::filesystem::copy_file(dir / "file", dir / "normal");
    SaveFile::Opened normal = SaveFile::LoadOrCreate(dir / "normal", db->DefaultRecord(), {});
    ASSERT_EQ(normal.source, SaveFile::Opened::Source::Migrated);

    Progress& progress = Progress::Current();
    Log::Capture log;
    {
        testing::NoFreeDescriptors full;
        db->gameObject()->SetActive(true);  // the first open, the start's load, fails with EMFILE
        EXPECT_TRUE(db->holdingUnreadFile());
        EXPECT_TRUE(db->prefs.firstRun);  // running on the default record
        // The session: the consent closed, two stickers, one of them spent on activity 3, which is
        // opened, coins won, a name given, and the music (on by default) switched off.
        EXPECT_TRUE(progress.EndFirstRun());
        EXPECT_TRUE(progress.GrantSticker(1));
        EXPECT_TRUE(progress.GrantSticker(3));
        EXPECT_TRUE(progress.UnlockActivity(3, {1, 1, 1, 0}));
        EXPECT_TRUE(progress.MarkOpened(3));
        EXPECT_TRUE(progress.EarnCoins(4));
        EXPECT_TRUE(progress.SetName("Zoë"));
        EXPECT_TRUE(progress.SetMusic(false));
        EXPECT_FALSE(db->Save_Binary_Prefs());
        EXPECT_FALSE(db->Save_Binary_Prefs());
    }
    EXPECT_EQ(log.Count(Log::Level::Error), 1u);
    EXPECT_TRUE(log.Contains("left as it is", Log::Level::Error));
    EXPECT_EQ(log.Count(Log::Level::Warning), 1u);  // one word about the saves held back
    EXPECT_EQ(testing::ReadBytes((dir / "file").string()), before);

    // The file reads again: the session's operations are played onto it, and nothing of the default
    // record counts as progress (activity 2, open by default, stays as the file has it).
    ASSERT_TRUE(db->Save_Binary_Prefs());
    EXPECT_FALSE(db->holdingUnreadFile());
    Prefs expected = normal.prefs;
    (*expected.rewardVal)[3] += 1;  // kind 1 has one more and one less
    (*expected.unlockedActivity)[3] = true;
    (*expected.activityOpened)[3] = true;
    expected.goldCoins += 4;
    expected.playerName = "Zoë";
    LoadResult onDisk = SaveFile::Load(dir / "file");
    ASSERT_TRUE(onDisk) << onDisk.error;
    EXPECT_EQ(*onDisk.prefs, expected);
    EXPECT_EQ(*onDisk.prefs, db->prefs);
    EXPECT_EQ((*onDisk.prefs->rewardVal)[1], 9);
    EXPECT_EQ((*onDisk.prefs->unlockedActivity)[2], (*normal.prefs.unlockedActivity)[2]);
}

// No frame is run and no save is called here, so the file must have been written while the DB
// woke.
TEST_F(DBTest, FirstStartWritesTheDefaultRecord) {
    DB* db = MakeDB();
    EXPECT_EQ(db->Get_FilePath(), (dir / "file").string());
    LoadResult onDisk = SaveFile::Load(dir / "file");
    ASSERT_TRUE(onDisk) << onDisk.error;
    EXPECT_TRUE(onDisk.prefs->firstRun);
    EXPECT_EQ(onDisk.prefs->rewardVal->size(), 5u);
    EXPECT_EQ(*onDisk.prefs->unlockedActivity, (std::vector<bool>{true, true, false, false, false, false}));
    EXPECT_EQ(*onDisk.prefs, db->prefs);
}

TEST_F(DBTest, ProgressSurvivesASaveAndTheNextStart) {
    DB* db = MakeDB();
    (*db->prefs.rewardVal)[2] = 7;
    db->prefs.firstRun = false;
    ASSERT_TRUE(db->Save_Binary_Prefs());
    // The first DB is destroyed so that the second can get its values only from the file.
    Destroy(db->gameObject());
    DB* next = MakeDB();
    EXPECT_EQ((*next->prefs.rewardVal)[2], 7);
    EXPECT_FALSE(next->prefs.firstRun);
}

TEST_F(DBTest, AFileWithFewerActivitiesGainsLockedOnes) {
    Prefs old = Prefs::MakeDefault(5, 4, 3, 1);
    (*old.unlockedActivity)[2] = true;
    old.goldCoins = 11;
    ASSERT_TRUE(SaveFile::Save(old, dir / "file"));
    DB* db = MakeDB();
    // Stored entries win over unlockedAtStart: activity 1 stays locked as in the file although the
    // start list unlocks it, and activity 2 stays unlocked. The added entries 3 to 5 are locked.
    EXPECT_EQ(*db->prefs.unlockedActivity, (std::vector<bool>{true, false, true, false, false, false}));
    EXPECT_EQ(db->prefs.activityOpened->size(), 6u);
    EXPECT_EQ(db->prefs.goldCoins, 11);
}

TEST_F(DBTest, ADamagedFileIsKeptAsideAndTheAppStartsFresh) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // DB loads.
    std::ofstream(dir / "file") << "this is not a save file";
    DB* db = MakeDB();
    EXPECT_TRUE(db->prefs.firstRun);
    EXPECT_TRUE(host->log().Contains("could not be read", Log::Level::Warning));
    int damaged = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        // Finding the prefix at position 0 means the name starts with it. The rest of the name is
        // left open, and the content check shows that the bytes were kept unchanged.
        if (e.path().filename().string().rfind("file.damaged-", 0) == 0) {
            ++damaged;
            std::ifstream in(e.path());
            std::string text((std::istreambuf_iterator<char>(in)), {});
            EXPECT_EQ(text, "this is not a save file");
        }
    }
    EXPECT_EQ(damaged, 1);
    // A readable new file stands in the old place, so the next start does not meet the damage
    // again.
    EXPECT_TRUE(SaveFile::Load(dir / "file"));
}

// A hand-made file with a value the app never stores (a count below 0, an over-long name): one warning
// naming it, and the record is used as it is, also by the next save.
TEST_F(DBTest, AValueTheAppNeverStoresIsNamedOnceAndTheRecordIsKept) {
    Prefs made = Prefs::MakeDefault(5, 4, 6, 2);
    made.goldCoins = -5;
    made.playerName = std::string(30, 'a');
    (*made.rewardVal)[1] = 4;
    ASSERT_TRUE(SaveFile::Save(made, dir / "file"));
    Log::Capture log;
    DB* db = MakeDB();
    EXPECT_EQ(db->prefs, made);
    EXPECT_EQ(log.Count(Log::Level::Warning), 1u);
    EXPECT_TRUE(log.Contains("goldCoins is -5, below 0", Log::Level::Warning));
    ASSERT_TRUE(db->Save_Binary_Prefs());
    EXPECT_EQ(*SaveFile::Load(dir / "file").prefs, made);
}

TEST_F(DBTest, AFailedSaveIsLoggedAndTheLiveRecordStays) {
    DB* db = MakeDB();
    // A data folder that cannot take files: its path is a regular file (root ignores permission bits).
    std::ofstream(dir / "blocker") << "x";
    DataFolder::SetOverride(dir / "blocker");
    db->prefs.goldCoins = 3;
    EXPECT_FALSE(db->Save_Binary_Prefs());
    EXPECT_TRUE(host->log().Contains("could not be saved", Log::Level::Error));
    EXPECT_EQ(db->prefs.goldCoins, 3);
}

// Each save replaces the file by a rename, so a new inode means a new save.
ino_t Inode(const std::filesystem::path& path) {
    struct stat st {};
    // Gives 0 when the file cannot be examined.
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST_F(DBTest, AChangedRecordReachesTheFileByTheEndOfItsFrameAndOnlyOnce) {
    DB* db = MakeDB();
    host->Step();
    const ino_t untouched = Inode(dir / "file");
    host->Step(3);
    EXPECT_EQ(Inode(dir / "file"), untouched) << "an unchanged record is not written again";

    ASSERT_TRUE(Progress::Current().GrantSticker(1));
    ASSERT_TRUE(Progress::Current().EndFirstRun());
    host->Step();
    LoadResult onDisk = SaveFile::Load(dir / "file");
    ASSERT_TRUE(onDisk) << onDisk.error;
    EXPECT_EQ(*onDisk.prefs, db->prefs);
    const ino_t saved = Inode(dir / "file");
    EXPECT_NE(saved, untouched);
    host->Step(3);
    EXPECT_EQ(Inode(dir / "file"), saved);
}

struct LeaveCase {
    const char* name;
    std::function<void(World&)> leave;
};

class DBLeaveTest : public DBTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(DBLeaveTest, LeavingTheAppSavesWithoutWaitingForAFrame) {
    MakeDB();
    ASSERT_TRUE(Progress::Current().EarnCoins(9));
    GetParam().leave(host->world());
    LoadResult onDisk = SaveFile::Load(dir / "file");
    ASSERT_TRUE(onDisk) << onDisk.error;
    EXPECT_EQ(onDisk.prefs->goldCoins, 9);
}

INSTANTIATE_TEST_SUITE_P(
    Leaving, DBLeaveTest,
    ::testing::Values(LeaveCase{"focus_lost", [](World& w) { w.SendApplicationFocus(false); }},
                      LeaveCase{"paused", [](World& w) { w.SendApplicationPause(true); }},
                      LeaveCase{"quit", [](World& w) { w.SendApplicationQuit(); }}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(DBTest, AFailedAutomaticSaveIsRetriedLaterNotEveryFrame) {
    MakeDB();
    std::ofstream(dir / "blocker") << "x";
    DataFolder::SetOverride(dir / "blocker");
    ASSERT_TRUE(Progress::Current().EarnCoins(4));
    host->Step(20);
    size_t errors = 0;
    for (const auto& line : host->log().Lines())
        errors +=
            line.level == Log::Level::Error && line.text.find("could not be saved") != std::string::npos;
    EXPECT_EQ(errors, 1u);
    DataFolder::SetOverride(dir);
    host->Advance(2.5f);
    LoadResult onDisk = SaveFile::Load(dir / "file");
    ASSERT_TRUE(onDisk) << onDisk.error;
    EXPECT_EQ(onDisk.prefs->goldCoins, 4);
}

}  // namespace
}  // namespace tamsolo

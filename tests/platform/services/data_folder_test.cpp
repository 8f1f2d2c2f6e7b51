/*
 * Pins down where the app keeps its data and how a lock keeps a second app out of the same folder.
 * Resolve() works out the path from the override, XDG_DATA_HOME or HOME without touching the disk,
 * while Path() also creates the folder. A Lock takes hold of a folder when constructed, reports
 * the outcome through status() and lets go when destroyed. Paths lie in a temporary folder, apart
 * from one relative override that is resolved but not created.
 */
#include "platform/services/data_folder.h"

#include "platform/engine/log.h"
#include "scoped_env.h"
#include "temp_folder.h"
#include "tests/support/quiet_world.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <fcntl.h>
#include <fstream>
#include <functional>
#include <memory>

namespace tamsolo {
namespace {

class DataFolderTest : public ::testing::Test {
protected:
    test::QuietWorld world;  // the data folder is a setting of the world
    TempFolder temp;
};

TEST_F(DataFolderTest, ComesFromXdgDataHomeHomeOrTheOverride) {
    const std::filesystem::path home = temp.Path() / "home";
    const std::filesystem::path xdg = temp.Path() / "xdg";
    ScopedEnv homeEnv("HOME", home.c_str());
    struct Case {
        const char* name;
        const char* xdgDataHome;  // null: unset
        std::filesystem::path override;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {"XDG_DATA_HOME", xdg.c_str(), {}, xdg / "com.tamsolo.academy"},
        {"unset", nullptr, {}, home / ".local/share/com.tamsolo.academy"},
        {"empty", "", {}, home / ".local/share/com.tamsolo.academy"},
        {"relative, so ignored", "relative/data", {}, home / ".local/share/com.tamsolo.academy"},
        {"override wins", xdg.c_str(), temp.Path() / "flag" / "data", temp.Path() / "flag" / "data"},
        {"relative override", xdg.c_str(), "rel/data", std::filesystem::current_path() / "rel/data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each case and ended with it; HOME stays the same throughout.
        ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgDataHome);
        // Cleared each round because several cases expect the same folder, and the check that
        // Resolve() creates nothing needs it absent.
        for (const auto& made : {home, xdg, temp.Path() / "flag"})
            std::filesystem::remove_all(made);
        // An empty path means no override, so the cases without one also undo any set before them.
        DataFolder::SetOverride(c.override);
        EXPECT_EQ(DataFolder::Resolve(), c.expected);
        if (c.override.is_relative() && !c.override.empty()) continue;  // nothing made in the working folder
        EXPECT_FALSE(std::filesystem::exists(c.expected));
        EXPECT_EQ(DataFolder::Path(), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    }
}

TEST_F(DataFolderTest, AFolderThatCannotBeMadeIsAnErrorLine) {
    // A plain file stands where a parent folder is needed, so creating the folder must fail.
    // Path() still returns the path; the error line is the only sign.
    TempFolder::Write(temp.Path() / "file", "in the way");
    DataFolder::SetOverride(temp.Path() / "file" / "data");
    Log::Capture log;
    EXPECT_EQ(DataFolder::Path(), temp.Path() / "file" / "data");
    EXPECT_TRUE(log.Contains("cannot be created", Log::Level::Error));
}

TEST_F(DataFolderTest, AppIdMustBeAPlainFolderName) {
    const std::filesystem::path xdg = temp.Path() / "xdg";
    ScopedEnv xdgEnv("XDG_DATA_HOME", xdg.c_str());
    ASSERT_TRUE(DataFolder::SetAppId("org.example.test"));
    EXPECT_EQ(DataFolder::Resolve(), xdg / "org.example.test");
    // Each of these would name no folder, the data root itself or a place other than one folder
    // directly below it. A refusal keeps the id set before.
    for (const char* bad : {"", ".", "..", "../escape", "a/b"}) {
        SCOPED_TRACE(bad);
        Log::Capture log;
        EXPECT_FALSE(DataFolder::SetAppId(bad));
        EXPECT_EQ(log.Count(Log::Level::Error), 1u);
        EXPECT_EQ(DataFolder::AppId(), "org.example.test");
    }
}

TEST_F(DataFolderTest, OneLockPerFolderUntilItsHolderGoes) {
    // Held through a pointer so that it can be released midway. The locks below are temporaries
    // and let go at the end of their own statement, so they don't disturb the next check.
    auto first = std::make_unique<DataFolder::Lock>(temp.Path());
    EXPECT_EQ(first->status(), DataFolder::Lock::Status::Held);
    EXPECT_EQ(DataFolder::Lock(temp.Path()).status(), DataFolder::Lock::Status::Taken);
    first.reset();
    EXPECT_EQ(DataFolder::Lock(temp.Path()).status(), DataFolder::Lock::Status::Held);
    // A folder that doesn't exist is told apart from one that another holder has.
    EXPECT_EQ(DataFolder::Lock(temp.Path() / "missing").status(), DataFolder::Lock::Status::Failed);
}

// Whatever is done to the lock file while the first app runs, a second one on the folder is turned away.
TEST_F(DataFolderTest, ADeletedOrReplacedLockFileLetsNoSecondAppIn) {
    namespace fs = std::filesystem;
    const struct {
        const char* what;
        std::function<void(const fs::path&)> change;
    } cases[] = {
        {"deleted", [](const fs::path& lock) { fs::remove(lock); }},
        {"replaced by a new file", [](const fs::path& lock) { fs::remove(lock), std::ofstream(lock) << ""; }},
        {"replaced by a pipe", [](const fs::path& lock) { fs::remove(lock), ::mkfifo(lock.c_str(), 0644); }},
        {"replaced by a folder", [](const fs::path& lock) { fs::remove(lock), fs::create_directory(lock); }},
        {"replaced by a link",
         [](const fs::path& lock) { fs::remove(lock), fs::create_symlink("/dev/null", lock); }},
    };
    for (const auto& c : cases) {
        // Each case gets a folder named after it, so no lock or leftover carries over to the next.
        const fs::path folder = temp.Path() / c.what;
        fs::create_directories(folder);
        DataFolder::Lock first(folder);
        ASSERT_EQ(first.status(), DataFolder::Lock::Status::Held) << c.what;
        // The change happens while first is still held, as it lives to the end of the round. The
        // second lock must therefore rest on more than the file now found at that path.
        c.change(folder / "lock");
        EXPECT_EQ(DataFolder::Lock(folder).status(), DataFolder::Lock::Status::Taken) << c.what;
    }
}

// An earlier version locks only the file: it and this one still exclude each other.
TEST_F(DataFolderTest, AnEarlierVersionHoldingTheLockFileKeepsThisOneOut) {
    const std::filesystem::path file = temp.Path() / "lock";
    const int earlier = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(earlier, 0);
    // flock() locks belong to the open file, not the process, so two separate opens conflict even
    // within this one test.
    ASSERT_EQ(::flock(earlier, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(DataFolder::Lock(temp.Path()).status(), DataFolder::Lock::Status::Taken);
    ::close(earlier);
    DataFolder::Lock now(temp.Path());
    EXPECT_EQ(now.status(), DataFolder::Lock::Status::Held);
    // Opened without O_CREAT, so the lock file must already be there. The failing flock() shows
    // that the new lock holds the file as well, which is what keeps an earlier version out.
    const int later = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
    EXPECT_NE(::flock(later, LOCK_EX | LOCK_NB), 0);
    ::close(later);
}

}  // namespace
}  // namespace tamsolo

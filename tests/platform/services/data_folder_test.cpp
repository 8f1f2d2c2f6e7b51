/*
 * Checks how DataFolder chooses, creates and locks the folder for the program's data. Resolve only
 * works out the path, while Path also creates the folder, so the first test looks at the disk
 * between the two calls. The lock test follows a lock from one holder to the next.
 */
#include "platform/services/data_folder.h"

#include "platform/engine/log.h"
#include "scoped_env.h"
#include "temp_folder.h"
#include "tests/support/quiet_world.h"

#include <gtest/gtest.h>

#include <memory>

namespace tamsolo {
namespace {

// GoogleTest builds a new fixture for each test, so an override or app id set in one test does not
// reach the next.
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
    // An unset, empty or relative XDG_DATA_HOME falls back to .local/share under HOME. An override
    // is used as given, without the app id added, and a relative one is taken from the working
    // folder.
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
        ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgDataHome);
        // Several cases expect the same folder, so one left by an earlier case would fail the
        // check that Resolve creates nothing.
        for (const auto& made : {home, xdg, temp.Path() / "flag"})
            std::filesystem::remove_all(made);
        DataFolder::SetOverride(c.override);
        EXPECT_EQ(DataFolder::Resolve(), c.expected);
        if (c.override.is_relative() && !c.override.empty()) continue;  // nothing made in the working folder
        EXPECT_FALSE(std::filesystem::exists(c.expected));
        EXPECT_EQ(DataFolder::Path(), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    }
}

TEST_F(DataFolderTest, AFolderThatCannotBeMadeIsAnErrorLine) {
    // A plain file as the parent makes creation fail for any user, even one whom permissions would
    // not stop.
    TempFolder::Write(temp.Path() / "file", "in the way");
    DataFolder::SetOverride(temp.Path() / "file" / "data");
    Log::Capture log;
    // The path is returned even though creation failed; only the log tells.
    EXPECT_EQ(DataFolder::Path(), temp.Path() / "file" / "data");
    EXPECT_TRUE(log.Contains("cannot be created", Log::Level::Error));
}

TEST_F(DataFolderTest, AppIdMustBeAPlainFolderName) {
    const std::filesystem::path xdg = temp.Path() / "xdg";
    ScopedEnv xdgEnv("XDG_DATA_HOME", xdg.c_str());
    // A valid id goes first, so the loop can show that a refused one leaves it in place.
    ASSERT_TRUE(DataFolder::SetAppId("org.example.test"));
    EXPECT_EQ(DataFolder::Resolve(), xdg / "org.example.test");
    for (const char* bad : {"", ".", "..", "../escape", "a/b"}) {
        SCOPED_TRACE(bad);
        Log::Capture log;
        EXPECT_FALSE(DataFolder::SetAppId(bad));
        EXPECT_EQ(log.Count(Log::Level::Error), 1u);
        EXPECT_EQ(DataFolder::AppId(), "org.example.test");
    }
}

TEST_F(DataFolderTest, OneLockPerFolderUntilItsHolderGoes) {
    auto first = std::make_unique<DataFolder::Lock>(temp.Path());
    EXPECT_EQ(first->status(), DataFolder::Lock::Status::Held);
    // The lock also excludes a second holder inside the same process.
    EXPECT_EQ(DataFolder::Lock(temp.Path()).status(), DataFolder::Lock::Status::Taken);
    first.reset();
    // This temporary lock is released at the end of the statement.
    EXPECT_EQ(DataFolder::Lock(temp.Path()).status(), DataFolder::Lock::Status::Held);
    EXPECT_EQ(DataFolder::Lock(temp.Path() / "missing").status(), DataFolder::Lock::Status::Failed);
}

}  // namespace
}  // namespace tamsolo

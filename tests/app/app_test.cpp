#include "app/app.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/log.h"
#include "platform/services/data_folder.h"
#include "platform/services/key_value_store.h"

namespace tamsolo {
namespace {

namespace fs = std::filesystem;

class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tamsolo-app-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        options.dataDir = dir.string();
        options.headless = true;
        options.seed = 1;
        options.frames = 5;
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    AppOptions options;
};

// The systems hooked into the world leave before it goes (a sanitizer build sees the order).
TEST_F(AppTest, RunsAFewFramesAndEndsCleanly) {
    EXPECT_EQ(App(options).Run(), 0);
    EXPECT_TRUE(fs::exists(dir / "file"));
}

// The sound clock keeps to the frames: every sound of a headless run starts within its frames' time.
TEST_F(AppTest, TheSoundClockKeepsToTheFrameClock) {
    options.frames = 360;  // past the greeting (about 5 s), so that a later voice plays
    ASSERT_EQ(App(options).Run(), 0);
    std::ifstream log(dir / "audio.log");
    ASSERT_TRUE(log) << "no audio log";
    const double elapsed = options.frames / 60.0;  // headless runs step 1/60 s
    int lines = 0;
    double latest = 0;
    for (std::string line; std::getline(log, line); ++lines)
        latest = std::max(latest, std::stod(line));
    EXPECT_GT(lines, 3);
    EXPECT_GT(latest, 0.0);
    EXPECT_LE(latest, elapsed);
}

TEST_F(AppTest, ASecondStartOnTheSameFolderSaysSoAndLeaves) {
    DataFolder::Lock first(dir);
    ASSERT_EQ(first.status(), DataFolder::Lock::Status::Held);
    testing::internal::CaptureStderr();  // the app's world is its own; what it says reaches stderr
    EXPECT_EQ(App(options).Run(), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("already running"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "file"));  // it never loaded, so never saved
}

}  // namespace
}  // namespace tamsolo

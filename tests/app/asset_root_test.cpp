/*
 * Checks how FindAssetRoot picks an asset folder from an AssetSearch, and what it reports when no
 * place will do. The fixture builds a small folder tree for each test, and Search turns a program
 * path inside it into the inputs of one lookup, to which the tables add an option or an
 * environment value. One table holds lookups that give a path and no error, the other those that
 * give an empty path and a message.
 */
#include "app/asset_root.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

namespace tamsolo {
namespace {

namespace fs = std::filesystem;

// A temporary tree: an installed prefix, a build tree, its source assets and a spare asset folder.
class AssetRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run side by side from deleting each
        // other's trees.
        root_ = fs::temp_directory_path() / ("tamsolo-asset-root-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        // These three get a Scenes/build.json, which sets them apart from "empty" below: that
        // folder exists but has to be refused.
        for (const char* folder : {"prefix/share/tamsolo-academy", "source/assets", "other"}) {
            fs::create_directories(root_ / folder / "Scenes");
            std::ofstream(root_ / folder / "Scenes" / "build.json") << "{}";
        }
        fs::create_directories(root_ / "build" / "tests");
        fs::create_directories(root_ / "empty");
    }
    void TearDown() override { fs::remove_all(root_); }

    AssetSearch Search(const std::string& program) const {
        AssetSearch s;
        s.executable = root_ / program;
        // Relative to the program's folder: from prefix/bin it leads to
        // prefix/share/tamsolo-academy. No test creates prefix/bin, so the lookup cannot leave the
        // ".." for the file system to resolve.
        s.installed = "../share/tamsolo-academy";
        s.buildTree = root_ / "build";
        s.sourceAssets = root_ / "source" / "assets";
        return s;
    }

    fs::path root_;
};

TEST_F(AssetRootTest, PicksTheFirstPlaceThatHoldsAssets) {
    struct Case {
        const char* what;
        std::string program, option, environment;
        std::string expected;  // relative to the tree
    };
    const std::vector<Case> cases = {
        {"installed", "prefix/bin/tamsolo-academy", "", "", "prefix/share/tamsolo-academy"},
        {"--assets over the installed folder", "prefix/bin/tamsolo-academy", "other", "", "other"},
        {"TAMSOLO_ASSETS over the installed folder", "prefix/bin/tamsolo-academy", "", "other", "other"},
        {"--assets over TAMSOLO_ASSETS", "build/tamsolo-academy", "other", "empty", "other"},
        {"in the build tree", "build/tamsolo-academy", "", "", "source/assets"},
        {"deeper in the build tree", "build/tests/test_app", "", "", "source/assets"},
    };
    for (const Case& c : cases) {
        AssetSearch s = Search(c.program);
        // An empty column leaves the field unset. Joined to root_, it would ask for the tree's own
        // top folder instead.
        if (!c.option.empty()) s.option = (root_ / c.option).string();
        if (!c.environment.empty()) s.environment = (root_ / c.environment).string();
        const AssetRoot found = FindAssetRoot(s);
        EXPECT_EQ(found.path.lexically_normal(), (root_ / c.expected).lexically_normal()) << c.what;
        EXPECT_TRUE(found.error.empty()) << c.what << ": " << found.error;
    }
}

TEST_F(AssetRootTest, AFolderAskedForIsNeverPassedOverAndOutsideTheBuildTreeTheSourceIsNotUsed) {
    struct Case {
        const char* what;
        std::string program, option, environment;
        std::vector<std::string> inMessage;
    };
    const std::vector<Case> cases = {
        {"--assets without assets", "prefix/bin/tamsolo-academy", "empty", "", {"empty", "--assets"}},
        {"TAMSOLO_ASSETS without assets",
         "prefix/bin/tamsolo-academy",
         "",
         "empty",
         {"empty", "TAMSOLO_ASSETS"}},
        // build2 starts with the build tree's name but is not inside it.
        {"moved elsewhere", "build2/tamsolo-academy", "", "", {"share/tamsolo-academy", "--assets"}},
    };
    for (const Case& c : cases) {
        AssetSearch s = Search(c.program);
        if (!c.option.empty()) s.option = (root_ / c.option).string();
        if (!c.environment.empty()) s.environment = (root_ / c.environment).string();
        const AssetRoot found = FindAssetRoot(s);
        EXPECT_TRUE(found.path.empty()) << c.what << ": " << found.path;
        for (const std::string& part : c.inMessage)
            EXPECT_NE(found.error.find(part), std::string::npos) << c.what << ": " << found.error;
        // The tree's path carries this test's name, but its "Source" has a capital, so the
        // case-sensitive search does not trip on it.
        EXPECT_EQ(found.error.find("source"), std::string::npos) << c.what << ": " << found.error;
    }
}

TEST(RunningExecutableTest, IsThisTestProgram) {
    // Tied to the name of the test binary: renaming that target means changing this string.
    EXPECT_EQ(RunningExecutable().filename(), "test_app");
}

}  // namespace
}  // namespace tamsolo

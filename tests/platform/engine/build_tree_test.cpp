/*
 * Checks how the source tree's assets folder is found through a file that names it in its first
 * line. The first test asks on behalf of the running test program, the second builds a folder for
 * each case and expects an empty path whenever no folder is named.
 */
#include "platform/engine/build_tree.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

namespace tamsolo {
namespace {

namespace fs = std::filesystem;

TEST(BuildTreeTest, ThisTestProgramIsGivenTheSourceTreesAssets) {
    EXPECT_EQ(BuildTreeAssets(), fs::path(TAMSOLO_ASSET_DIR));
}

TEST(BuildTreeTest, OnlyAFileThatNamesAFolderCounts) {
    const fs::path root = fs::temp_directory_path() / ("tamsolo-build-tree-" + std::to_string(::getpid()));
    struct Case {
        const char* what;
        const char* content;  // nullptr: no file; "/": a folder in its place
        fs::path expected;
    };
    const std::vector<Case> cases = {
        {"no file (an installed program)", nullptr, {}},
        {"a folder of that name", "/", {}},
        {"an empty file", "", {}},
        {"one line", "/src/assets\n", "/src/assets"},
        {"no newline at the end", "/src/assets", "/src/assets"},
        {"a second line is not read", "/src/assets\n/other\n", "/src/assets"},
    };
    for (const Case& c : cases) {
        // Starts each case from an empty folder, so that the file or folder of the case before
        // cannot answer for this one.
        fs::remove_all(root);
        fs::create_directories(root);
        // The null check has to come first: building a std::string from a null pointer is
        // undefined.
        if (c.content && std::string(c.content) == "/")
            fs::create_directory(root / kSourceAssetsFile);
        else if (c.content)
            std::ofstream(root / kSourceAssetsFile) << c.content;
        EXPECT_EQ(SourceAssetsNamedIn(root), c.expected) << c.what;
    }
    fs::remove_all(root);
}

}  // namespace
}  // namespace tamsolo

/*
 * Runs the template generator into a scratch directory and compares the result with the committed
 * assets in both directions. A generated file must equal its committed copy byte for byte, and a
 * committed activity file must have a generated counterpart unless it holds a placeholder screen.
 * Both walks read the scratch directory, so it is removed only after the second.
 */
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace tamsolo::test {
namespace {

TEST(ActivityTemplates, TheCommittedTemplatesAreWhatTheGeneratorsWrite) {
    // The process id keeps test processes that run at the same time out of each other's output.
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("tamsolo-activities-gen-" + std::to_string(::getpid()));
    std::filesystem::remove_all(out);
    const std::string command = std::string("python3 '") + TAMSOLO_SOURCE_DIR +
                                "/tools/templates/generate.py' --activities '" + out.string() +
                                "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::filesystem::path committed = std::filesystem::path(TAMSOLO_ASSET_DIR) / "Activities";
    int files = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(out / "Activities")) {
        if (!e.is_regular_file()) continue;
        ++files;
        // Relative to `out`, so the path keeps its leading Activities/ and fits under the asset
        // directory too.
        const auto rel = std::filesystem::relative(e.path(), out);
        std::ifstream a(e.path(), std::ios::binary),
            b(std::filesystem::path(TAMSOLO_ASSET_DIR) / rel, std::ios::binary);
        const std::string generated((std::istreambuf_iterator<char>(a)), {});
        const std::string kept((std::istreambuf_iterator<char>(b)), {});
        EXPECT_TRUE(generated == kept) << rel << " differs from the generator's output";
    }
    // An empty output directory would pass the loop above without a single comparison.
    EXPECT_GT(files, 0);
    // Nothing stale is left behind either (the coming-soon panels of kinds still to come are written
    // last, by the scenes generator).
    for (const auto& e : std::filesystem::recursive_directory_iterator(committed)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        if (text.find("\"PlaceholderScreen\"") != std::string::npos) continue;
        EXPECT_TRUE(std::filesystem::exists(out / std::filesystem::relative(e.path(), TAMSOLO_ASSET_DIR)))
            << e.path();
    }
    std::filesystem::remove_all(out);
}

}  // namespace
}  // namespace tamsolo::test

#include <gtest/gtest-spi.h>

#include <filesystem>

#include "tests/support/app_context.h"

namespace tamsolo::test {
namespace {

// What one test's world was given or changed is gone for the next: nothing is put back by hand.
TEST(AppContextTest, ANewContextStartsAsAFreshProcessWouldWhateverTheLastOneChanged) {
    const DateTime morning = *DateTime::FromParts(2026, 5, 17, 10, 0, 0, 0, DateTime::Kind::Local);
    std::filesystem::path firstDir;
    std::shared_ptr<AdNetwork> firstNetwork;
    {
        AppContext first({.online = false, .now = morning});
        firstDir = first.dir();
        firstNetwork = AdNetwork::Current();
        ASSERT_FALSE(GameManager::Reachability()());
        ASSERT_EQ(GameManager::Clock()(), morning);
        KeyValueStore::SetInt("left-behind", 1);
        HUDEventListner::runCar = true;
        HUDEventListner::steerCar = 1;
    }
    EXPECT_FALSE(std::filesystem::exists(firstDir));

    AppContext second;
    EXPECT_NE(second.dir(), firstDir);
    EXPECT_TRUE(GameManager::Reachability()());
    EXPECT_NE(GameManager::Clock()(), morning);
    EXPECT_NE(AdsManager::Clock()(), morning);
    EXPECT_FALSE(KeyValueStore::HasKey("left-behind"));
    EXPECT_FALSE(HUDEventListner::runCar);
    EXPECT_EQ(HUDEventListner::steerCar, 0);
    EXPECT_NE(AdNetwork::Current(), firstNetwork);
    EXPECT_EQ(AdNetwork::Current().get(), &second.adNetwork());
}

// A step that cannot be carried out stops the test where it was called, saying what it found instead.
TEST(AppContextTest, ABootThatEndsOutsideTheMainSceneStopsTheTestSayingWhere) {
    AppContext ctx;  // a first start: the consent keeps the app in the boot scene
    bool stopped = false;
    EXPECT_NONFATAL_FAILURE(
        {
            try {
                ctx.BootToMain();
            } catch (const std::exception&) {
                stopped = true;
            }
        },
        "the boot ended in scene \"Boot\", not in Main");
    EXPECT_TRUE(stopped);
}

}  // namespace
}  // namespace tamsolo::test

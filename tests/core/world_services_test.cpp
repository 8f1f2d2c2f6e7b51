#include <gtest/gtest.h>

#include <memory>

#include "ads/ads_manager.h"
#include "app/desktop_sdks.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/sdk/ad_network.h"
#include "platform/sdk/analytics_sdk.h"
#include "platform/sdk/android_bridge.h"

namespace tamsolo {
namespace {

// What the app keeps for its screens lives in the world it runs in: a second world sees none of it, the
// first still has all of it afterwards, and a world that goes takes its SDKs with it.
TEST(WorldServicesTest, TwoWorldsSideBySideShareNoAppState) {
    Log::Capture quiet;  // the second world says that it became the current one
    auto a = std::make_unique<World>();
    auto b = std::make_unique<World>();
    const DateTime fixed = *DateTime::FromParts(2024, 5, 17, 10, 0, 0, 0, DateTime::Kind::Local);

    World::SetCurrent(*a);
    InstallDesktopSdks({});
    AdsManager::Clock() = [fixed] { return fixed; };
    AdsManager::SessionClock() = [] { return 42.0; };
    const std::weak_ptr<AdNetwork> network = AdNetwork::Current();
    ASSERT_FALSE(network.expired());

    World::SetCurrent(*b);
    EXPECT_EQ(AdNetwork::Current(), nullptr);
    EXPECT_EQ(AnalyticsSdk::Current(), nullptr);
    EXPECT_EQ(AndroidBridge::Current(), nullptr);
    EXPECT_NE(AdsManager::Clock()(), fixed);
    EXPECT_EQ(AdsManager::SessionClock()(), 0.0);

    World::SetCurrent(*a);
    EXPECT_EQ(AdNetwork::Current(), network.lock());
    EXPECT_NE(AnalyticsSdk::Current(), nullptr);
    EXPECT_NE(AndroidBridge::Current(), nullptr);
    EXPECT_EQ(AdsManager::Clock()(), fixed);
    EXPECT_EQ(AdsManager::SessionClock()(), 42.0);

    a.reset();
    EXPECT_TRUE(network.expired()) << "the ad network outlived the world that installed it";
    World::SetCurrent(*b);
    EXPECT_EQ(AdNetwork::Current(), nullptr);
}

}  // namespace
}  // namespace tamsolo

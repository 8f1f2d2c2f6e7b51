/*
 * Proves that app state reached through static accessors belongs to the current world and not to
 * the process. The test fills world a with SDKs, clocks, a log, a back-key press and flags,
 * switches to b and expects defaults there, then switches back and expects a's values untouched.
 * World::SetCurrent decides which world the accessors read, so it has to come before each group of
 * checks. Finally a is destroyed to show that its SDKs go with it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ads/ads_manager.h"
#include "app/desktop_sdks.h"
#include "core/activity_completion.h"
#include "core/back_key.h"
#include "core/constants.h"
#include "core/gameplay_script.h"
#include "core/hud_event_listner.h"
#include "core/toolbox.h"
#include "persistence/db.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/sdk/ad_network.h"
#include "platform/sdk/analytics_sdk.h"
#include "platform/sdk/android_bridge.h"
#include "platform/services/key_value_store.h"

namespace tamsolo {
namespace {

// Has no behaviour; it only gives the back-key stack a distinct owner in each world.
struct Screen : Component {};

void PressBack(World& world) {
    Input::Enqueue(InputEvent::Key(InputEvent::Kind::KeyDown, KeyCode::Escape));
    Input::ProcessFrame(&world);
}

// What the app keeps for its screens lives in the world it runs in: a second world sees none of it, the
// first still has all of it afterwards, and a world that goes takes its SDKs with it.
TEST(WorldServicesTest, TwoWorldsSideBySideShareNoAppState) {
    auto a = std::make_unique<World>();
    auto b = std::make_unique<World>();
    const DateTime fixed = *DateTime::FromParts(2024, 5, 17, 10, 0, 0, 0, DateTime::Kind::Local);
    // Nothing is written there unless a's tick keys leaked into b.
    const auto folder =
        std::filesystem::temp_directory_path() / ("tamsolo-worlds-" + std::to_string(::getpid()));
    KeyValueStore::SetFolder(folder);
    auto* screenB = b->CreateObject("Screen")->AddComponent<Screen>();
    BackKey::Push(screenB);

    World::SetCurrent(*a);
    InstallDesktopSdks({});
    AdsManager::Clock() = [fixed] { return fixed; };
    AdsManager::SessionClock() = [] { return 42.0; };
    // Held weakly, so the test can see the network die with its world; a shared pointer here would
    // keep it alive.
    const std::weak_ptr<AdNetwork> network = AdNetwork::Current();
    ASSERT_FALSE(network.expired());
    ActivityCompletion::SetTickKey("Activities/Trace_upper_A", "tick_upper_A");
    std::vector<std::string> appLog;
    DB::AppLog() = [&appLog](const std::string& line) { appLog.push_back(line); };
    auto* screenA = a->CreateObject("Screen")->AddComponent<Screen>();
    BackKey::Push(screenA);
    PressBack(*a);
    ASSERT_TRUE(BackKey::PressedFor(screenA));
    auto* runner = a->CreateObject("Runner")->AddComponent<GameplayScript>();
    Toolbox::Set_GameplayScript(runner);
    auto* ads = a->CreateObject("Ads")->AddComponent<AdsManager>();
    HUDEventListner::runCar = true;
    HUDEventListner::steerCar = -1;
    GameplayScript::isPaused = true;
    Constants::appLink = "https://a.example/store";

    World::SetCurrent(*b);
    EXPECT_EQ(AdNetwork::Current(), nullptr);
    EXPECT_EQ(AnalyticsSdk::Current(), nullptr);
    EXPECT_EQ(AndroidBridge::Current(), nullptr);
    EXPECT_NE(AdsManager::Clock()(), fixed);
    EXPECT_EQ(AdsManager::SessionClock()(), 0.0);
    EXPECT_FALSE(ActivityCompletion::Completed("Activities/Trace_upper_A"));
    // The log hook must be callable in a world where nobody set one, and must not reach a's
    // vector.
    DB::AppLog()("b's line");
    EXPECT_TRUE(appLog.empty());
    PressBack(*b);
    EXPECT_TRUE(BackKey::PressedFor(screenB)) << "b's screen lost the press to a's stack or a's taken frame";
    EXPECT_EQ(Toolbox::GameplayScript(), nullptr);
    EXPECT_EQ(AdsManager::instance, nullptr);
    EXPECT_FALSE(HUDEventListner::runCar);
    EXPECT_EQ(HUDEventListner::steerCar, 0);
    EXPECT_FALSE(GameplayScript::isPaused);
    EXPECT_EQ(Constants::appLink.get(), "https://tamsolo.example/store/academy");

    World::SetCurrent(*a);
    EXPECT_EQ(AdNetwork::Current(), network.lock());
    EXPECT_NE(AnalyticsSdk::Current(), nullptr);
    EXPECT_NE(AndroidBridge::Current(), nullptr);
    EXPECT_EQ(AdsManager::Clock()(), fixed);
    EXPECT_EQ(AdsManager::SessionClock()(), 42.0);
    DB::AppLog()("a's line");
    // Exactly one line: b's earlier line must not turn up after the switch back either.
    EXPECT_EQ(appLog, std::vector<std::string>{"a's line"});
    EXPECT_EQ(Toolbox::GameplayScript(), runner);
    EXPECT_EQ(AdsManager::instance, ads);
    EXPECT_TRUE(HUDEventListner::runCar);
    EXPECT_EQ(HUDEventListner::steerCar, -1);
    EXPECT_TRUE(GameplayScript::isPaused);
    EXPECT_EQ(Constants::appLink.get(), "https://a.example/store");

    a.reset();
    EXPECT_TRUE(network.expired()) << "the ad network outlived the world that installed it";
    // The destroyed world was the current one, so b is made current before the next lookup.
    World::SetCurrent(*b);
    EXPECT_EQ(AdNetwork::Current(), nullptr);
    b.reset();
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tamsolo

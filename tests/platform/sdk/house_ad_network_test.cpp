/*
 * Runs the house ad network in stepped time, with a headless host advancing the frames and a
 * recording presenter in place of the drawing. Loads finish only while frames advance, so a test
 * makes a request, advances past the latency and then reads the result. From there the tests
 * follow fills and unit ids, full-screen ads and banners from showing to closing, the app state
 * and a change of world. The last test looks for the card pictures in the asset folder.
 */
#include "platform/sdk/house_ad_network.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/headless_host.h"
#include "platform/engine/time.h"
#include "platform/sdk/house_banner_view.h"
#include "recording_presenter.h"

namespace tamsolo::test {
namespace {

class HouseAdNetworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessHost::Options options;
        // At 0.05 s a frame, initialising takes about 4 frames, a load 10 and the close button 20.
        // The tests check shortly before and shortly after these moments, so changing any of the
        // times means reworking their steps.
        options.frameTime = 0.05f;
        host = std::make_unique<HeadlessHost>(options);
        presenter = std::make_shared<RecordingPresenter>();
        HouseAdSettings settings;
        settings.initLatency = 0.2f;
        settings.loadLatency = 0.5f;
        settings.closeButtonDelay = 1.0f;
        network = std::make_shared<HouseAdNetwork>(settings, presenter);
    }

    /// Loads an interstitial and steps until its completion ran.
    std::shared_ptr<InterstitialAd> LoadInterstitial(std::string unitId = "ca-app-pub-1/2",
                                                     std::optional<LoadAdError>* errorOut = nullptr) {
        bool done = false;
        std::shared_ptr<InterstitialAd> out;
        network->LoadInterstitial(unitId, network->CreateRequest(), [&](auto ad, auto error) {
            done = true;
            out = ad;
            // Callers that care only about the ad leave errorOut null; a failed load then shows as
            // a null return.
            if (errorOut) *errorOut = error;
        });
        EXPECT_FALSE(done);  // never inside the call
        host->AdvanceUntil([&] { return done; }, 2);
        return out;
    }

    // Members are destroyed in reverse order, so the network goes before the host whose frames
    // drive it.
    std::unique_ptr<HeadlessHost> host;
    std::shared_ptr<RecordingPresenter> presenter;
    std::shared_ptr<HouseAdNetwork> network;
};

struct FillCase {
    float rate;
    std::vector<bool> fills;
};

class HouseAdFillTest : public HouseAdNetworkTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(HouseAdFillTest, SpreadsFillsEvenlyAndTheSameEveryRun) {
    // The network reads its live settings, so a rate changed after construction counts for the
    // loads that follow.
    network->settings().fillRate = GetParam().rate;
    std::vector<bool> fills;
    for (size_t i = 0; i < GetParam().fills.size(); ++i) {
        std::optional<LoadAdError> error;
        auto ad = LoadInterstitial("ca-app-pub-1/2", &error);
        fills.push_back(ad != nullptr);
        // A completion brings either an ad or an error, not both and not neither.
        EXPECT_EQ(error.has_value(), ad == nullptr);
        if (error) {
            EXPECT_EQ(error->ToString(), "no fill (code 3, house-ads)");
        }
    }
    EXPECT_EQ(fills, GetParam().fills);
}

// The pattern is that of a running sum of the rate which fills on reaching 1. At 0.25 it goes
// 0.25, 0.5, 0.75, 1, so the fourth load fills and then the eighth. Rates outside 0 to 1 behave
// like the nearer end: 7 fills each time and -1 not at all. Each case has a new network, so the
// count starts afresh.
INSTANTIATE_TEST_SUITE_P(
    Rates, HouseAdFillTest,
    ::testing::Values(FillCase{0, {false, false, false}}, FillCase{1, {true, true, true}},
                      FillCase{0.5f, {false, true, false, true}},
                      FillCase{0.25f, {false, false, false, true, false, false, false, true}},
                      FillCase{7, {true, true}}, FillCase{-1, {false, false}}));

TEST_F(HouseAdNetworkTest, LoadsCompleteAfterTheLatencyInRealTimeEvenWhenPaused) {
    Time::SetTimeScale(0);
    bool initialised = false;
    network->Initialize([&](const InitializationStatus&) { initialised = true; });
    bool loaded = false;
    network->LoadRewarded("ca-app-pub-1/2", {}, [&](auto ad, auto) { loaded = ad != nullptr; });
    // The checks fall at 0.15, 0.25, 0.45 and 0.55 s, one frame either side of the 0.2 s start and
    // the 0.5 s load. The load was requested before initialising had finished and does not wait
    // for it, or it would be due at 0.7 s.
    host->Advance(0.15f);
    EXPECT_FALSE(initialised);
    host->Advance(0.1f);
    EXPECT_TRUE(initialised);
    host->Advance(0.2f);
    EXPECT_FALSE(loaded);
    host->Advance(0.1f);
    EXPECT_TRUE(loaded);
}

struct UnitIdCase {
    const char* id;
    bool valid;
};

class HouseAdUnitIdTest : public HouseAdNetworkTest, public ::testing::WithParamInterface<UnitIdCase> {};

TEST_P(HouseAdUnitIdTest, OnlyTheNetworkFormFills) {
    EXPECT_EQ(HouseAdNetwork::IsValidUnitId(GetParam().id), GetParam().valid);
    std::optional<LoadAdError> error;
    auto ad = LoadInterstitial(GetParam().id, &error);
    EXPECT_EQ(ad != nullptr, GetParam().valid);
    if (!GetParam().valid) {
        ASSERT_TRUE(error);
        // A malformed id is also reported through the completion, with code 1 where a missed fill
        // gives 3.
        EXPECT_EQ(error->code, 1);
    }
}

// The valid form is the prefix, digits, one slash and digits, with at least one digit on each
// side. A letter among the digits, a second slash or an empty part makes the id invalid.
INSTANTIATE_TEST_SUITE_P(
    Forms, HouseAdUnitIdTest,
    ::testing::Values(UnitIdCase{"ca-app-pub-0000000000000000/1000000001", true},
                      UnitIdCase{"ca-app-pub-1/2", true}, UnitIdCase{"", false},
                      UnitIdCase{"ca-app-pub-/2", false}, UnitIdCase{"ca-app-pub-1/", false},
                      UnitIdCase{"ca-app-pub-1", false}, UnitIdCase{"ca-app-pub-1x/2", false},
                      UnitIdCase{"ca-app-pub-1/2/3", false}, UnitIdCase{"pub-1/2", false}));

TEST_F(HouseAdNetworkTest, FullScreenAdShowsOnceThenCloses) {
    auto ad = LoadInterstitial();
    ASSERT_TRUE(ad);
    std::vector<std::string> events;
    ad->fullScreenContentOpened.Subscribe([&] { events.push_back("opened"); });
    ad->impressionRecorded.Subscribe([&] { events.push_back("impression"); });
    ad->paid.Subscribe([&](const AdValue& v) { events.push_back("paid " + v.currencyCode); });
    ad->clicked.Subscribe([&] { events.push_back("clicked"); });
    ad->fullScreenContentClosed.Subscribe([&] { events.push_back("closed"); });
    ad->fullScreenContentFailed.Subscribe([&](const AdError& e) { events.push_back("failed " + e.message); });

    ad->Show();
    EXPECT_TRUE(events.empty());  // delivered on a later frame
    // Showing uses up the ad and reaches the presenter at once; only the events wait for the next
    // frame.
    EXPECT_FALSE(ad->CanShowAd());
    EXPECT_EQ(presenter->fullScreen.card, "Ads/interstitial");
    host->Step();
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid USD"}));

    EXPECT_FALSE(network->PressClose());  // the button is not up yet
    presenter->fullScreen.clicked();
    // With the earlier step, 1.05 s have passed since Show, just over the delay of 1 s.
    host->Advance(1.0f);
    ASSERT_TRUE(presenter->fullScreen.closeUp);
    // Closing also takes effect at once, while the closed event needs the step below.
    presenter->fullScreen.close();
    EXPECT_FALSE(network->IsShowingFullScreen());
    host->Step();
    ad->Show();  // spent
    host->Step();
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid USD", "clicked", "closed",
                                                "failed the ad was shown already"}));
    // The second Show fails before it reaches the presenter, so the journal holds a single
    // showing.
    EXPECT_EQ(presenter->journal, (std::vector<std::string>{"full screen 1 Ads/interstitial",
                                                            "close button 1", "hide full screen 1"}));
}

TEST_F(HouseAdNetworkTest, CloseButtonComesAfterFiveSecondsAtMostAndTheRewardBeforeIt) {
    // Far above the cap, so it is the five-second limit that decides when the button appears.
    network->settings().closeButtonDelay = 30;
    std::shared_ptr<RewardedAd> ad;
    network->LoadRewarded("ca-app-pub-1/2", {}, [&](auto loaded, auto) { ad = loaded; });
    host->Advance(0.6f);
    ASSERT_TRUE(ad);
    int rewards = 0;
    // Starts as true so that the check below also fails if the reward callback never runs.
    bool closeUpAtReward = true;
    ad->Show([&](const Reward& r) {
        ++rewards;
        closeUpAtReward = network->isCloseOffered();
        EXPECT_GT(r.amount, 0);
    });
    // The checks fall at 4.9 and 5.05 s, either side of the limit. Reward and close button both
    // arrive in that short span, so the flag taken inside the callback is what proves their order.
    host->Advance(4.9f);
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(presenter->fullScreen.closeUp);
    host->Advance(0.15f);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(closeUpAtReward);
    EXPECT_TRUE(presenter->fullScreen.closeUp);
    EXPECT_TRUE(network->PressClose());
    // Time goes on after closing to show that the reward is not given twice.
    host->Advance(6);
    EXPECT_EQ(rewards, 1);
}

TEST_F(HouseAdNetworkTest, OneFullScreenAdAtATimeAndADestroyedOneIsSilent) {
    auto first = LoadInterstitial();
    auto second = LoadInterstitial();
    std::vector<std::string> events;
    first->fullScreenContentClosed.Subscribe([&] { events.push_back("first closed"); });
    second->fullScreenContentFailed.Subscribe(
        [&](const AdError& e) { events.push_back("second " + e.message); });
    first->Show();
    second->Show();
    host->Step();
    EXPECT_EQ(events, std::vector<std::string>{"second another ad is on screen"});
    EXPECT_TRUE(second->CanShowAd());  // a refused show does not spend the ad

    first->Destroy();  // while on screen
    EXPECT_FALSE(network->IsShowingFullScreen());
    // An id of 0 is the recorder's empty state, so the presenter was told to take the ad down.
    EXPECT_EQ(presenter->fullScreen.id, 0);
    host->Advance(2);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_FALSE(first->CanShowAd());
}

TEST_F(HouseAdNetworkTest, BannerAppearsOnLoadUnlessHiddenAndADestroyedOneNeverLoads) {
    auto shown = network->CreateBannerView("ca-app-pub-1/2", AdSize::Banner(), AdPosition::BottomLeft);
    auto hidden = network->CreateBannerView("ca-app-pub-1/2", AdSize::Banner(), AdPosition::Top);
    auto dropped = network->CreateBannerView("ca-app-pub-1/2", AdSize::Banner(), AdPosition::Top);
    int droppedEvents = 0;
    dropped->loaded.Subscribe([&] { ++droppedEvents; });
    // Hiding before the load does not cancel it: the banner loads unseen, and Show further down
    // puts it up without another frame.
    hidden->Hide();
    shown->LoadAd({});
    hidden->LoadAd({});
    dropped->LoadAd({});
    // Destroyed with its load still pending; neither a loaded event nor a banner may follow.
    dropped->Destroy();
    EXPECT_TRUE(presenter->banners.empty());
    host->Advance(0.6f);
    ASSERT_EQ(presenter->banners.size(), 1u);
    EXPECT_EQ(presenter->banners.begin()->second.position, AdPosition::BottomLeft);
    EXPECT_EQ(droppedEvents, 0);
    hidden->Show();
    EXPECT_EQ(presenter->banners.size(), 2u);
    EXPECT_EQ(shown->GetResponseInfo().adSource, "house ads, Ads/banner");
}

TEST_F(HouseAdNetworkTest, FocusFeedsTheAppStateOncePerChange) {
    std::vector<AppState> states;
    auto token = network->appState().Subscribe([&](AppState s) { states.push_back(s); });
    host->world().SendApplicationFocus(false);
    // A repeated value is no change and adds no state. The states arrive inside the call, with no
    // frame in between.
    host->world().SendApplicationFocus(false);
    host->world().SendApplicationFocus(true);
    EXPECT_EQ(states, (std::vector<AppState>{AppState::Background, AppState::Foreground}));
    network->appState().Unsubscribe(token);
    // This is a real change from foreground to background, so the unchanged count shows that
    // unsubscribing worked.
    host->world().SendApplicationFocus(false);
    EXPECT_EQ(states.size(), 2u);
}

TEST_F(HouseAdNetworkTest, ANewWorldGetsItsOwnPumpAndPendingLoadsGoOn) {
    bool loaded = false;
    network->LoadAppOpen("ca-app-pub-1/2", ScreenOrientation::Portrait, {},
                         [&](auto ad, auto) { loaded = ad != nullptr; });
    host->Advance(0.2f);
    // The old host goes first; assigning the new one directly would build it while the old world
    // still existed.
    host.reset();
    HeadlessHost::Options options;
    options.frameTime = 0.05f;
    host = std::make_unique<HeadlessHost>(options);
    network->appState();  // any use in the new world brings the pump back
    // With the 0.2 s spent in the old world this makes 0.55 s, past the 0.5 s latency. Neither
    // part is enough alone, so the time already waited must have been kept.
    host->Advance(0.35f);
    EXPECT_TRUE(loaded);
}

}  // namespace
}  // namespace tamsolo::test

namespace tamsolo::test {
namespace {

TEST(HouseAdCards, EveryFormatHasItsPictureInTheAssets) {
    // The formats are listed by hand, so a new one is checked only once it is added here. CardFor
    // gives a path relative to the asset folder and without an extension.
    for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded,
                            AdFormat::RewardedInterstitial, AdFormat::AppOpen}) {
        const std::string file =
            std::string(TAMSOLO_ASSET_DIR) + "/" + HouseAdNetwork::CardFor(format) + ".png";
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
    }
}

}  // namespace
}  // namespace tamsolo::test

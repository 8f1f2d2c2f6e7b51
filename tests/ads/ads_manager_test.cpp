/*
 * Drives the ad manager against the house network, reading its behaviour from its log lines, the
 * ads it holds and what the recording presenter was asked to draw. A scenario makes a manager,
 * usually lets the start-up requests finish and drops their lines, then calls it and runs enough
 * time for the network's latencies. Taking the lines also clears them, so each comparison covers
 * what was logged since the one before, and the order of calls matters. Response ids count up
 * across formats in request order: start-up normally uses 1 to 4, and the next load gets 5.
 */
#include <functional>

#include "ad_steps.h"
#include "platform/sdk/house_banner_view.h"

namespace tamsolo::test {
namespace {

TEST_F(AdsTest, StartUpInitialisesThenRequestsFourFormatsAndLogsEachStep) {
    AdsManager* ads = MakeManager(ctx);
    // No frame has run yet, so the instance and the move to the persistent scene must both be in
    // place as soon as the component is added, before Start.
    EXPECT_EQ(AdsManager::instance, ads);
    EXPECT_TRUE(ctx.world().persistentScene().rootCount() > 0);
    EXPECT_EQ(ads->gameObject()->scene(), &ctx.world().persistentScene());

    ctx.Frames();  // Start
    EXPECT_EQ(TakeAdLines(ctx), Lines{"Initializing"});
    // Exactly the initialisation latency: the load requests go out as it completes, while their
    // results are still 0.5 s away.
    ctx.WaitSeconds(0.25f);
    EXPECT_TRUE(ads->admobInitialized);
    // The banner request writes nothing; the rewarded interstitial is not asked for at start-up.
    EXPECT_EQ(TakeAdLines(ctx), (Lines{"Loading the interstitial ad.", "Loading the rewarded ad.",
                                       "Loading the app open ad."}));

    // Loads take 0.5 s; the extra 0.1 s is two frames of margin. The ids follow the order of the
    // requests, so the banner has 1 although its request left no line.
    ctx.WaitSeconds(0.6f);
    EXPECT_EQ(TakeAdLines(ctx),
              (Lines{"Banner view loaded an ad with response : " + Response(1, "banner"),
                     "Interstitial ad loaded with response : " + Response(2, "interstitial"),
                     "Rewarded ad loaded with response : " + Response(3, "rewarded"),
                     "App open ad loaded with response : " + Response(4, "app_open"),
                     "Banner view recorded an impression.", "Banner view paid 0 USD."}));
    EXPECT_TRUE(ads->interstitialAdView && ads->rewardedAdView && ads->appOpenAdView);
    EXPECT_FALSE(ads->rewardedInterstitialAdView);
    // The clock stands still while frames run, so the expiry can be compared exactly, however long
    // the load took.
    EXPECT_EQ(ads->appOpenExpireTime, ctx.now.AddHours(4));
    // The new banner is on screen by the network's default, at the top.
    ASSERT_EQ(presenter->banners.size(), 1u);
    EXPECT_EQ(presenter->banners.begin()->second.position, AdPosition::Top);
    EXPECT_EQ(presenter->banners.begin()->second.size, AdSize::Banner());
}

// One operation called before initialisation has completed. `what` becomes the test's name, and
// `expected` holds exactly the lines that the call may write, empty for a silent one.
struct BeforeInitCase {
    const char* what;
    std::function<void(AdsManager&)> call;
    Lines expected;
};

class AdsBeforeInitTest : public AdsTest, public ::testing::WithParamInterface<BeforeInitCase> {};

TEST_P(AdsBeforeInitTest, LogsAndQueuesNothing) {
    // Set before the manager's first frame, which starts the initialisation: at 1000 s it stays
    // unfinished for the whole test.
    ctx.adNetwork().settings().initLatency = 1000;
    AdsManager* ads = MakeManager(ctx);
    ctx.Frames();
    TakeAdLines(ctx);
    // Counted after Start, so that an operation which queues a load despite the missing
    // initialisation shows up as a higher count.
    const size_t pending = ctx.adNetwork().pendingCount();  // the initialisation itself

    GetParam().call(*ads);
    EXPECT_EQ(TakeAdLines(ctx), GetParam().expected);
    EXPECT_EQ(ctx.adNetwork().pendingCount(), pending);
    // The rewarded cases pass another type and an amount of 7. A refused show must not store them,
    // or a later reward could be paid by specs that belong to no ad shown.
    EXPECT_EQ(ads->rewardType, AdsManager::RewardType::FREECOINS);
    EXPECT_EQ(ads->rewardAmount, 0);
    EXPECT_FALSE(ads->bannerAdView);
}

// The expected lines tell the paths apart. An interstitial show finds no ad and then tries to
// request one, which is refused, so it writes two lines; an app-open show stops at the missing ad
// and requests nothing; hiding a banner that does not exist is silent.
INSTANTIATE_TEST_SUITE_P(
    Operations, AdsBeforeInitTest,
    ::testing::Values(
        BeforeInitCase{"interstitial show",
                       [](AdsManager& a) { a.ShowInterstitialAd(); },
                       {"Interstitial ad is not ready yet.", "Admob not initialized!"}},
        BeforeInitCase{
            "rewarded show",
            [](AdsManager& a) { a.ShowRewardedAdWithSpecs(AdsManager::RewardType::DOUBLEREWARD, 7); },
            {"Admob not initialized!"}},
        BeforeInitCase{"rewarded interstitial show",
                       [](AdsManager& a) {
                           a.ShowRewardedInterstitialAdWithSpecs(AdsManager::RewardType::SKIPLEVEL, 7);
                       },
                       {"Admob not initialized!"}},
        BeforeInitCase{
            "app-open show", [](AdsManager& a) { a.ShowAppOpenAd(); }, {"App open ad is not ready yet."}},
        BeforeInitCase{
            "banner show", [](AdsManager& a) { a.ShowLoadedBanner(); }, {"Admob not initialized!"}},
        BeforeInitCase{
            "banner request", [](AdsManager& a) { a.RequestBannerAd(); }, {"Admob not initialized!"}},
        BeforeInitCase{
            "app-open request", [](AdsManager& a) { a.RequestAndLoadOpenAd(); }, {"Admob not initialized!"}},
        BeforeInitCase{"banner hide", [](AdsManager& a) { a.HideBannerAd(); }, {}}),
    [](const auto& param) {
        // GoogleTest accepts only letters, digits and underscores in parameter names, so "app-open
        // show" becomes "app_open_show". Names must also stay unique within the suite.
        std::string name = param.param.what;
        for (char& c : name)
            if (c == ' ' || c == '-') c = '_';
        return name;
    });

TEST_F(AdsTest, WithoutAnInstalledNetworkNothingInitialisesAndEveryRequestSaysSo) {
    // The network interface has no default: a run that installs none shows no ads, and does not fail.
    AdNetwork::Install(nullptr);
    // Made after the network is removed, so that Start already runs without one.
    AdsManager* ads = MakeManager(ctx);
    ctx.engine().Advance(1.0f);
    EXPECT_EQ(TakeAdLines(ctx), Lines{"Initializing"});
    ads->ShowInterstitialAd();
    ads->ShowLoadedBanner();
    ads->OnAppStateChanged(AppState::Foreground);
    // The interstitial show gives the first two lines and the banner show the third. Coming to the
    // foreground is still logged, but with no app-open ad held nothing is shown or requested.
    EXPECT_EQ(TakeAdLines(ctx), (Lines{"Interstitial ad is not ready yet.", "Admob not initialized!",
                                       "Admob not initialized!", "App State changed to : Foreground"}));
    EXPECT_FALSE(ads->admobInitialized);
    // Destroying the manager and stepping the engine takes its teardown through the same state,
    // with no network to call.
    ctx.world().Destroy(ads->gameObject());
    ctx.engine().Step();
}

TEST_F(AdsTest, InterstitialShowsClosesAndLoadsTheNextOne) {
    AdsManager* ads = StartedManager(ctx);
    // A reference of the test's own keeps this ad alive after the manager lets go of it, so it can
    // be compared with its successor below.
    auto shown = ads->interstitialAdView;
    ads->ShowInterstitialAd();
    EXPECT_EQ(TakeAdLines(ctx), Lines{"Showing interstitial ad."});
    EXPECT_EQ(presenter->fullScreen.card, "Ads/interstitial");
    // An ad is spent as soon as it is shown, not when it is closed, so the same one cannot be
    // shown a second time.
    EXPECT_FALSE(shown->CanShowAd());

    // The two waits bracket the close delay of 2 s: at 1.9 s there is no close button yet, at 2.1
    // s there is.
    ctx.WaitSeconds(1.9f);
    EXPECT_FALSE(presenter->fullScreen.closeUp);  // not before the close delay
    ctx.WaitSeconds(0.2f);
    ASSERT_TRUE(presenter->fullScreen.closeUp);
    presenter->fullScreen.close();
    // An id of 0 means that no full-screen ad is on screen.
    EXPECT_EQ(presenter->fullScreen.id, 0);
    ctx.Frames();
    EXPECT_EQ(TakeAdLines(ctx),
              (Lines{"Interstitial Ad full screen content closed.", "Loading the interstitial ad."}));
    // The replacement is requested by the close itself, without another show, and arrives after
    // the 0.5 s load latency with id 5.
    ctx.WaitSeconds(0.6f);
    EXPECT_EQ(TakeAdLines(ctx),
              Lines{"Interstitial ad loaded with response : " + Response(5, "interstitial")});
    EXPECT_NE(ads->interstitialAdView, shown);
    EXPECT_TRUE(ads->interstitialAdView->CanShowAd());
}

TEST_F(AdsTest, APacedInterstitialKeepsItsLoadedAdUntilItsTime) {
    AdsManager* ads = StartedManager(ctx);
    bool due = false;
    // The source captures `due` by reference, so setting it later changes the manager's answer
    // without installing a new source.
    AdsManager::PacingSource() = [&] { return AdsManager::Pacing{.interstitials = due}; };
    auto ready = ads->interstitialAdView;
    for (int start = 0; start < 3; ++start) {
        ads->ShowInterstitialAd();
        // Longer than a load takes: had the paced show requested an ad, its lines would appear
        // beside the paced message.
        ctx.WaitSeconds(0.6f);
        EXPECT_EQ(TakeAdLines(ctx), Lines{AdsManager::PacedMessage});
    }
    EXPECT_EQ(ads->interstitialAdView, ready);  // neither destroyed nor loaded again
    EXPECT_TRUE(ready->CanShowAd());
    EXPECT_EQ(presenter->fullScreen.id, 0);
    due = true;
    ads->ShowInterstitialAd();
    EXPECT_EQ(TakeAdLines(ctx), Lines{"Showing interstitial ad."});
    // Only the show that reached the screen is counted; the three held back by pacing are not.
    EXPECT_EQ(ads->interstitialsShown, 1);
}

TEST_F(AdsTest, ActivitiesStartedWithoutFillShowNothingAndEachAsksAgainOnce) {
    // Set before the manager starts, so the start-up loads fail as well and no interstitial is
    // held when the first show comes.
    ctx.adNetwork().settings().fillRate = 0;
    AdsManager* ads = StartedManager(ctx);
    for (int start = 0; start < 2; ++start) {
        ads->ShowInterstitialAd();
        // The failure arrives after the same 0.5 s latency as a loaded ad would. Each round must
        // see its own failure before the next show, or its line would fall into the following
        // round.
        ctx.WaitSeconds(0.6f);
        EXPECT_EQ(TakeAdLines(ctx),
                  (Lines{"Interstitial ad is not ready yet.", "Loading the interstitial ad.",
                         "interstitial ad failed to load an ad with error : no fill (code 3, house-ads)"}));
    }
    ctx.WaitSeconds(5);
    EXPECT_EQ(TakeAdLines(ctx), Lines{});  // no retry of its own
    EXPECT_FALSE(ads->interstitialAdView);
    EXPECT_EQ(presenter->fullScreen.id, 0);
}

TEST_F(AdsTest, StartUpLoadFailuresAreOneLineEachAndNotRetried) {
    ctx.adNetwork().settings().fillRate = 0;
    // Made without the helper that drops the start-up lines, since those lines are what is checked
    // here. Initialisation and loads end after about 0.75 s, within the one second waited.
    MakeManager(ctx);
    ctx.WaitSeconds(1.0f);
    // The failures come in the order of the requests, so the banner's is first although its
    // request was silent.
    EXPECT_EQ(
        TakeAdLines(ctx),
        (Lines{"Initializing", "Loading the interstitial ad.", "Loading the rewarded ad.",
               "Loading the app open ad.", "Banner ad failed to load with error: no fill (code 3, house-ads)",
               "interstitial ad failed to load an ad with error : no fill (code 3, house-ads)",
               "Rewarded ad failed to load an ad with error : no fill (code 3, house-ads)",
               "app open ad failed to load an ad with error : no fill (code 3, house-ads)"}));
    ctx.WaitSeconds(5);
    EXPECT_EQ(TakeAdLines(ctx), Lines{});
}

TEST_F(AdsTest, MenuRefreshReplacesHeldAdsDestroyingTheOldOnes) {
    AdsManager* ads = StartedManager(ctx);
    // Copies of the old ads, held so that they can still be asked whether they were destroyed once
    // the manager has dropped them.
    auto oldInterstitial = ads->interstitialAdView;
    auto oldRewarded = ads->rewardedAdView;
    ads->RequestAndLoadInterstitialAd();
    ads->RequestAndLoadRewardedAd();
    // The held ads go at the moment of the request, not when the new ones arrive. Until the loads
    // finish there is nothing to show in these two formats.
    EXPECT_FALSE(ads->interstitialAdView);
    EXPECT_FALSE(ads->rewardedAdView);
    EXPECT_FALSE(oldInterstitial->CanShowAd());
    EXPECT_FALSE(oldRewarded->CanShowAd());
    ctx.WaitSeconds(0.6f);
    EXPECT_EQ(TakeAdLines(ctx),
              (Lines{"Loading the interstitial ad.", "Loading the rewarded ad.",
                     "Interstitial ad loaded with response : " + Response(5, "interstitial"),
                     "Rewarded ad loaded with response : " + Response(6, "rewarded")}));
    EXPECT_TRUE(ads->interstitialAdView->CanShowAd());
}

TEST_F(AdsTest, TwoLoadsInFlightKeepTheLastAndDestroyTheOther) {
    AdsManager* ads = StartedManager(ctx);
    // Only drops the manager's reference, so the next request has no old ad to destroy.
    ads->interstitialAdView.reset();  // as if none were held
    ads->RequestAndLoadInterstitialAd();
    // The latency is taken when a load is requested: the first load keeps its 0.5 s, the second
    // takes 1 s. At 0.6 s only the first has arrived, at 1.1 s both have.
    ctx.adNetwork().settings().loadLatency = 1.0f;
    ads->RequestAndLoadInterstitialAd();
    ctx.WaitSeconds(0.6f);
    auto earlier = ads->interstitialAdView;
    ASSERT_TRUE(earlier && earlier->CanShowAd());
    ctx.WaitSeconds(0.5f);
    EXPECT_EQ(TakeAdLines(ctx),
              (Lines{"Loading the interstitial ad.", "Loading the interstitial ad.",
                     "Interstitial ad loaded with response : " + Response(5, "interstitial"),
                     "Interstitial ad loaded with response : " + Response(6, "interstitial")}));
    // Id 6 belongs to the later request. It takes the place of an ad that had arrived and was
    // ready to show, not of an empty slot.
    EXPECT_EQ(ads->interstitialAdView->GetResponseInfo().responseId, "house-6");
    EXPECT_FALSE(earlier->CanShowAd());  // replaced, so destroyed rather than left behind
}

TEST_F(AdsTest, HeldBannerReshowsAtItsOldPositionAndTheNewOneAppliesToTheNextView) {
    AdsManager* ads = StartedManager(ctx);
    // Keeps the first view alive to the end of the test. Otherwise `first` would dangle after the
    // new request, and the second view could even be given the same address.
    auto held = ads->bannerAdView;
    auto* first = dynamic_cast<HouseBannerView*>(held.get());
    ASSERT_NE(first, nullptr);
    ads->HideBannerAd();
    EXPECT_TRUE(presenter->banners.empty());
    EXPECT_FALSE(first->isDestroyed());  // hidden, kept

    // The new position is stored in the manager, but the view it already holds is merely shown
    // again and stays at the top, where it was created.
    ads->ShowBannerWithSpecs(AdSize::Banner(), AdPosition::Bottom);
    EXPECT_EQ(ads->bannerAdPosition, AdPosition::Bottom);
    // The count is asserted first because indexing the map with a missing id would insert an entry
    // and hide that the banner is absent.
    ASSERT_EQ(presenter->banners.count(first->id()), 1u);
    EXPECT_EQ(presenter->banners[first->id()].position, AdPosition::Top);

    // Requesting destroys the old view and clears the screen at once. The view made in its place
    // takes the stored position, so only now does the banner move to the bottom.
    ads->RequestBannerAd();
    EXPECT_TRUE(first->isDestroyed());
    EXPECT_TRUE(presenter->banners.empty());
    ctx.WaitSeconds(0.6f);
    auto* second = dynamic_cast<HouseBannerView*>(ads->bannerAdView.get());
    ASSERT_NE(second, first);
    EXPECT_EQ(second->position(), AdPosition::Bottom);
    EXPECT_EQ(presenter->banners[second->id()].position, AdPosition::Bottom);
}

TEST_F(AdsTest, BannerClickIsLogged) {
    StartedManager(ctx);
    ASSERT_EQ(presenter->banners.size(), 1u);
    // Calls the handler that was given to the presenter with the banner, as a tap on the drawn
    // banner would.
    presenter->banners.begin()->second.clicked();
    EXPECT_EQ(TakeAdLines(ctx), Lines{"Banner view was clicked."});
}

// The age of an app-open ad when the app returns, and whether that return shows it.
struct ExpiryCase {
    const char* what;
    int64_t secondsAfterLoad;
    bool shownOnForeground;
};

class AdsAppOpenExpiryTest : public AdsTest, public ::testing::WithParamInterface<ExpiryCase> {};

TEST_P(AdsAppOpenExpiryTest, ForegroundShowsOnlyAnAdYoungerThanFourHours) {
    AdsManager* ads = StartedManager(ctx);
    // Moves the clock instead of running frames, so the age is exact to the second: an ad of 4 *
    // 3600 - 1 = 14399 s is still shown, one of 14400 s is not.
    ctx.now = ctx.now.AddTicks(GetParam().secondsAfterLoad * DateTime::TicksPerSecond);
    // The focus has to be lost first, because only a change of state counts and the return must be
    // one.
    ctx.world().SendApplicationFocus(false);
    ctx.world().SendApplicationFocus(true);
    Lines expected{"App State changed to : Background", "App State changed to : Foreground"};
    if (GetParam().shownOnForeground) expected.push_back("Showing app open ad.");
    EXPECT_EQ(TakeAdLines(ctx), expected);
    EXPECT_EQ(presenter->fullScreen.id != 0, GetParam().shownOnForeground);

    if (!GetParam().shownOnForeground) {
        // Asked directly, the old ad still shows: only the foreground path looks at the time.
        ads->ShowAppOpenAd();
        EXPECT_EQ(TakeAdLines(ctx), Lines{"Showing app open ad."});
        EXPECT_EQ(presenter->fullScreen.card, "Ads/app_open");
    }
}

INSTANTIATE_TEST_SUITE_P(Ages, AdsAppOpenExpiryTest,
                         ::testing::Values(ExpiryCase{"fresh", 0, true},
                                           ExpiryCase{"one second early", 4 * 3600 - 1, true},
                                           ExpiryCase{"exactly four hours", 4 * 3600, false},
                                           ExpiryCase{"a day old", 24 * 3600, false}));

TEST_F(AdsTest, AppOpenClosedLoadsAnotherAndARepeatedForegroundDoesNotShowTwice) {
    AdsManager* ads = StartedManager(ctx);
    ctx.world().SendApplicationFocus(false);
    ctx.world().SendApplicationFocus(true);
    ctx.world().SendApplicationFocus(true);  // a repeat of the same state is no change
    EXPECT_EQ(TakeAdLines(ctx), (Lines{"App State changed to : Background",
                                       "App State changed to : Foreground", "Showing app open ad."}));
    ads->ShowAppOpenAd();  // on screen already: spent
    EXPECT_EQ(TakeAdLines(ctx), Lines{"App open ad is not ready yet."});
    // Just past the close delay of 2 s; pressing close succeeds only once the button is offered.
    ctx.WaitSeconds(2.1f);
    ASSERT_TRUE(ctx.adNetwork().PressClose());
    ctx.Frames();
    EXPECT_EQ(TakeAdLines(ctx),
              (Lines{"App open ad full screen content closed.", "Loading the app open ad."}));
}

// One rewarded show: `interstitialFormat` picks the rewarded interstitial instead of the rewarded
// ad, and `type` is the reward asked for.
struct RewardCase {
    const char* what;
    bool interstitialFormat;
    AdsManager::RewardType type;
};

class AdsRewardTest : public AdsTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(AdsRewardTest, OnlyDoubleRewardLogsAndOnlyOnceWatched) {
    const RewardCase c = GetParam();
    AdsManager* ads = StartedManager(ctx);
    if (c.interstitialFormat) {
        // This format is not loaded at start-up, so it has to be requested here before it can be
        // shown; the plain rewarded ad is already held.
        ads->RequestAndLoadRewardedInterstitialAd();
        ctx.WaitSeconds(0.6f);
        EXPECT_EQ(TakeAdLines(ctx), (Lines{"Loading the rewarded Interstital ad.",
                                           "Rewarded interstitial ad loaded with response : " +
                                               Response(5, "rewarded_interstitial")}));
        ads->ShowRewardedInterstitialAdWithSpecs(c.type, 250);
    } else {
        ads->ShowRewardedAdWithSpecs(c.type, 250);
    }
    EXPECT_EQ(ads->rewardType, c.type);
    EXPECT_EQ(ads->rewardAmount, 250);
    // 1.5 s and then 0.6 s make 2.1 s, on either side of the 2 s close delay. The empty list in
    // between also shows that a successful rewarded show writes no line of its own.
    ctx.WaitSeconds(1.5f);
    EXPECT_EQ(TakeAdLines(ctx), Lines{});  // not earned yet

    ctx.WaitSeconds(0.6f);
    ASSERT_TRUE(ctx.adNetwork().isCloseOffered());
    Lines expected;
    // The other reward types are earned without a line, so for them the list stays empty even
    // after the ad has been watched.
    if (c.type == AdsManager::RewardType::DOUBLEREWARD) expected.push_back(">>>>Rewarded Double!");
    EXPECT_EQ(TakeAdLines(ctx), expected);

    // Closing requests the next ad of the format just shown, not of the other one.
    ASSERT_TRUE(ctx.adNetwork().PressClose());
    ctx.Frames();
    if (c.interstitialFormat)
        EXPECT_EQ(TakeAdLines(ctx), (Lines{"Rewarded Iad full screen content closed.",
                                           "Loading the rewarded Interstital ad."}));
    else
        EXPECT_EQ(TakeAdLines(ctx),
                  (Lines{"Rewarded Ad full screen content closed.", "Loading the rewarded ad."}));
}

INSTANTIATE_TEST_SUITE_P(
    Types, AdsRewardTest,
    ::testing::Values(RewardCase{"rewarded_free_coins", false, AdsManager::RewardType::FREECOINS},
                      RewardCase{"rewarded_double", false, AdsManager::RewardType::DOUBLEREWARD},
                      RewardCase{"rewarded_skip_level", false, AdsManager::RewardType::SKIPLEVEL},
                      RewardCase{"rewarded_interstitial_double", true, AdsManager::RewardType::DOUBLEREWARD},
                      RewardCase{"rewarded_interstitial_skip_level", true,
                                 AdsManager::RewardType::SKIPLEVEL}),
    [](const auto& param) { return std::string(param.param.what); });

TEST_F(AdsTest, RewardedShowWithNothingHeldOnlyRequestsAndKeepsTheOldSpecs) {
    AdsManager* ads = StartedManager(ctx);
    // Start-up leaves this format empty, so the call can only request an ad. It does not show that
    // ad on arrival, and the type and the amount of 9 are dropped, not kept for it.
    ads->ShowRewardedInterstitialAdWithSpecs(AdsManager::RewardType::DOUBLEREWARD, 9);
    EXPECT_EQ(TakeAdLines(ctx), Lines{"Loading the rewarded Interstital ad."});
    EXPECT_EQ(ads->rewardType, AdsManager::RewardType::FREECOINS);
    EXPECT_EQ(ads->rewardAmount, 0);
}

// One full-screen format whose show fails, with the lines from the attempt to the request for a
// replacement.
struct ShowFailureCase {
    const char* what;
    std::function<void(AdsManager&)> show;
    Lines expected;
};

class AdsShowFailureTest : public AdsTest, public ::testing::WithParamInterface<ShowFailureCase> {};

TEST_P(AdsShowFailureTest, IsLoggedAndAnotherAdIsRequested) {
    AdsManager* ads = StartedManager(ctx);
    // Set once the ads are loaded: the failure is in showing an ad that was ready, not in loading
    // it.
    ctx.adNetwork().settings().failShow = true;
    GetParam().show(*ads);
    // Short of the 0.5 s load latency, so the expected lines end with the request and hold no
    // result of the new load.
    ctx.Frames();
    EXPECT_EQ(TakeAdLines(ctx), GetParam().expected);
    EXPECT_EQ(presenter->fullScreen.id, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, AdsShowFailureTest,
    ::testing::Values(
        ShowFailureCase{
            "interstitial",
            [](AdsManager& a) { a.ShowInterstitialAd(); },
            {"Showing interstitial ad.",
             "Interstitial ad failed to open full screen content with error : showing failed (test "
             "setting) (code 5, house-ads)",
             "Loading the interstitial ad."}},
        ShowFailureCase{
            "rewarded",
            [](AdsManager& a) { a.ShowRewardedAdWithSpecs(AdsManager::RewardType::DOUBLEREWARD, 1); },
            {"Rewarded ad failed to open full screen content with error : showing failed (test setting) "
             "(code 5, house-ads)",
             "Loading the rewarded ad."}},
        ShowFailureCase{
            "app_open",
            [](AdsManager& a) { a.ShowAppOpenAd(); },
            {"Showing app open ad.",
             "App open ad failed to open full screen content with error : showing failed (test setting) "
             "(code 5, house-ads)",
             "Loading the app open ad."}}),
    [](const auto& param) { return std::string(param.param.what); });

TEST_F(AdsTest, SecondInitializeDestroysAndRequestsTheFourFormatsAgain) {
    AdsManager* ads = StartedManager(ctx);
    // References to the first set of ads, to see them destroyed and not merely forgotten when the
    // second initialisation replaces them.
    auto banner = ads->bannerAdView;
    auto interstitial = ads->interstitialAdView;
    auto rewarded = ads->rewardedAdView;
    auto appOpen = ads->appOpenAdView;
    ads->Initialize();
    // Past the 0.25 s initialisation but before any new load can finish: the old ads are destroyed
    // by the new requests, not by the arrival of their replacements.
    ctx.WaitSeconds(0.3f);
    EXPECT_TRUE(dynamic_cast<HouseBannerView*>(banner.get())->isDestroyed());
    EXPECT_FALSE(interstitial->CanShowAd());
    EXPECT_FALSE(rewarded->CanShowAd());
    EXPECT_FALSE(appOpen->CanShowAd());
    ctx.WaitSeconds(0.6f);
    // The same sequence as a first start, with the ids carrying on from 5 to 8.
    EXPECT_EQ(TakeAdLines(ctx),
              (Lines{"Initializing", "Loading the interstitial ad.", "Loading the rewarded ad.",
                     "Loading the app open ad.",
                     "Banner view loaded an ad with response : " + Response(5, "banner"),
                     "Interstitial ad loaded with response : " + Response(6, "interstitial"),
                     "Rewarded ad loaded with response : " + Response(7, "rewarded"),
                     "App open ad loaded with response : " + Response(8, "app_open"),
                     "Banner view recorded an impression.", "Banner view paid 0 USD."}));
    EXPECT_EQ(presenter->banners.size(), 1u);  // the old banner left the screen
}

TEST_F(AdsTest, ADestroyedManagerIgnoresLateCompletionsAndLeavesNothingOnScreen) {
    AdsManager* ads = MakeManager(ctx);
    ctx.WaitSeconds(0.3f);  // initialised, loads in flight
    Destroy(ads->gameObject());
    // The destruction takes effect as frames run; after that the static instance must be empty, or
    // callers would reach a dead manager.
    ctx.Frames();
    EXPECT_EQ(AdsManager::instance, nullptr);
    ctx.log().Clear();
    // Long enough for the loads in flight to finish. Their completions must find the manager gone,
    // writing nothing and putting no banner on screen.
    ctx.WaitSeconds(1.0f);
    EXPECT_EQ(TakeAdLines(ctx), Lines{});
    EXPECT_TRUE(presenter->banners.empty());
    // A living manager logs each change of focus, so silence here shows that the destroyed one no
    // longer listens for it.
    ctx.world().SendApplicationFocus(false);
    EXPECT_EQ(TakeAdLines(ctx), Lines{});
}

}  // namespace
}  // namespace tamsolo::test

/*
 * Presses the buttons of the developer ads panel and follows each press through AdsManager and the
 * house network to the pixels drawn by the UI presenter. The fixture brings up the screen,
 * network, manager and panel in that order, then empties the log, so a test starts with four ads
 * loaded and sees only its own lines. Full-screen ads are closed through their real close button,
 * after which the next ad loads as response 5 or later. Colours are read at fixed design points to
 * tell which card is on top.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/ads_manager.h"
#include "ads/register_ads_types.h"
#include "ads/ui_house_ad_presenter.h"
#include "platform/sdk/house_ad_network.h"
#include "platform/sdk/house_banner_view.h"
#include "platform/ui/ui_test_host.h"
#include "tests/ads/ad_screen.h"
#include "tests/ads/ad_steps.h"
#include "tests/support/test_context.h"

namespace tamsolo::test {
namespace {

/// The developer panel from assets/Menues/TestAds.json over a manager on the house network, drawn by the
/// UI presenter and pressed through the UI test host.
class AdsPanelTest : public ::testing::Test {
protected:
    // The order matters: the network is installed before the manager is created, because the
    // manager initialises and loads through whichever network is installed. The close delay is set
    // to 1 s to shorten the full-screen tests. SetRef makes the panel the base for button names,
    // while paths starting with "/" are looked up from the root.
    void SetUp() override {
        ui = MakeAdScreen();
        ctx.Bind(*ui);
        RegisterAdsTypes();
        presenter = std::make_shared<UiHouseAdPresenter>();
        HouseAdSettings settings;
        settings.closeButtonDelay = 1.0f;
        network = std::make_shared<HouseAdNetwork>(settings, presenter);
        AdNetwork::Install(network);
        ads = ui->world().CreateObject("AdsManager")->AddComponent<AdsManager>();
        ctx.WaitSeconds(1.0f);  // initialised, the four start-up ads loaded
        panel = ui->Spawn("Menues/TestAds");
        ctx.Frames();
        ctx.SetRef(panel->Path() + "/Panel");
        Take();
    }
    // Ends the UI world while the context, presenter and network still exist. Left to member
    // destruction, which runs in reverse order of declaration, `ui` would go last.
    void TearDown() override { ui.reset(); }

    /// Presses a button of the panel.
    void Press(const std::string& button) { ctx.Click(button); }
    Lines Take() { return TakeAdLines(ui->log()); }
    /// Waits for the close button, presses it and lets the next ad load.
    void CloseFullScreenAd() {
        // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
        ASSERT_TRUE(ctx.WaitUntil([&] { return network->isCloseOffered(); }, 6));
        ctx.Click("/HouseAdsCanvas/FullScreenAd/Close");
        ctx.WaitSeconds(1.0f);
        EXPECT_EQ(presenter->fullScreen(), nullptr);
    }

    std::unique_ptr<UiTestHost> ui;
    TestContext ctx;
    std::shared_ptr<UiHouseAdPresenter> presenter;
    std::shared_ptr<HouseAdNetwork> network;
    AdsManager* ads = nullptr;
    GameObject* panel = nullptr;
};

TEST_F(AdsPanelTest, LoadsWithElevenButtonsAndNoErrors) {
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(ui->log().Count(Log::Level::Error), 0u);
    EXPECT_EQ(panel->Find("Panel")->childCount(), 12);  // the title and eleven buttons
}

// One panel button that opens a full-screen ad, with the card colour that identifies the ad and
// the lines around it. onShow is empty for the rewarded ad, whose show writes nothing when it
// succeeds.
struct FullScreenCase {
    const char* button;
    uint32_t cardColour;  // the card's background
    Lines onShow;
    Lines afterClose;
};

class AdsPanelFullScreenTest : public AdsPanelTest, public ::testing::WithParamInterface<FullScreenCase> {};

TEST_P(AdsPanelFullScreenTest, ShowsTheCardAboveEverythingUntilItsCloseButtonIsPressed) {
    const FullScreenCase& c = GetParam();
    Press(c.button);
    EXPECT_EQ(Take(), c.onShow);
    ASSERT_NE(presenter->fullScreen(), nullptr);
    ctx.Frames();
    // Left edge of the card, over the panel: the card is drawn on top.
    EXPECT_TRUE(PixelIs(ui->DesignPixel({130, 540}), c.cardColour));

    // The shade takes the touch: the panel below cannot be pressed.
    Press("Admob_Show_IAD");
    // An interstitial show writes a line whether or not an ad is ready, so an empty log proves
    // that the press never reached the button.
    EXPECT_EQ(Take(), Lines{});

    CloseFullScreenAd();
    EXPECT_EQ(Take(), c.afterClose);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, AdsPanelFullScreenTest,
    ::testing::Values(
        FullScreenCase{"Admob_Show_IAD",
                       0x4A90D9,
                       {"Showing interstitial ad."},
                       {"Interstitial Ad full screen content closed.", "Loading the interstitial ad.",
                        "Interstitial ad loaded with response : { responseId: house-5, adSource: house ads, "
                        "Ads/interstitial }"}},
        FullScreenCase{"Admob_Show_RAD",
                       0xF5A623,
                       {},
                       {"Rewarded Ad full screen content closed.", "Loading the rewarded ad.",
                        "Rewarded ad loaded with response : { responseId: house-5, adSource: house ads, "
                        "Ads/rewarded }"}},
        FullScreenCase{"Admob_Show_OAD",
                       0xBD10E0,
                       {"Showing app open ad."},
                       {"App open ad full screen content closed.", "Loading the app open ad.",
                        "App open ad loaded with response : { responseId: house-5, adSource: house ads, "
                        "Ads/app_open }"}}),
    [](const auto& param) { return std::string(param.param.button); });

TEST_F(AdsPanelTest, RewardedInterstitialIsLoadedOnFirstPressAndShownOnTheNext) {
    Press("Admob_Load_RIAD");  // the panel's load button loads the plain interstitial
    EXPECT_EQ(Take(), Lines{"Loading the interstitial ad."});
    // Nothing of this format is held yet, so the press only requests one. The interstitial asked
    // for just before takes response 5 and this one takes 6; neither is shown until the button is
    // pressed again.
    Press("Admob_Show_RIAD");
    ctx.WaitSeconds(1.0f);
    EXPECT_EQ(Take(),
              (Lines{"Loading the rewarded Interstital ad.",
                     "Interstitial ad loaded with response : { responseId: house-5, adSource: house ads, "
                     "Ads/interstitial }",
                     "Rewarded interstitial ad loaded with response : { responseId: house-6, adSource: "
                     "house ads, Ads/rewarded_interstitial }"}));
    Press("Admob_Show_RIAD");
    EXPECT_TRUE(PixelIs(ui->DesignPixel({130, 540}), 0x7ED321));
    CloseFullScreenAd();
    EXPECT_EQ(Take()[0], "Rewarded Iad full screen content closed.");
}

TEST_F(AdsPanelTest, BannerHidesAndShowsAgainAtTheTop) {
    auto* view = dynamic_cast<HouseBannerView*>(ads->bannerAdView.get());
    ASSERT_NE(view, nullptr);
    ASSERT_NE(presenter->banner(view->id()), nullptr);
    EXPECT_TRUE(PixelIs(ui->DesignPixel({700, 50}), 0xFFFFFF));  // inside the banner card

    // This button takes the banner off the screen but keeps the view. That is why the next button
    // can bring back the same object without a load, and the log stays empty.
    Press("Admob_Destroy_Banner");
    EXPECT_EQ(presenter->banner(view->id()), nullptr);
    EXPECT_FALSE(view->isDestroyed());
    EXPECT_FALSE(PixelIs(ui->DesignPixel({700, 50}), 0xFFFFFF));

    Press("Admob_LoadnShow_Banner");
    EXPECT_EQ(ads->bannerAdView.get(), view);
    EXPECT_NE(presenter->banner(view->id()), nullptr);
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(AdsPanelTest, InitAndLoadButtonsRequestAgain) {
    Press("Admob_Load_IAD");
    Press("Admob_Load_RAD");
    Press("Admob_Load_OAD");
    EXPECT_EQ(Take(), (Lines{"Loading the interstitial ad.", "Loading the rewarded ad.",
                             "Loading the app open ad."}));
    Press("Init");
    // 0.3 s is enough for the new initialisation to finish and send its requests, so more lines
    // follow "Initializing"; only the first is checked.
    ctx.WaitSeconds(0.3f);
    EXPECT_EQ(Take()[0], "Initializing");
}

}  // namespace
}  // namespace tamsolo::test

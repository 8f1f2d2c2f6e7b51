/*
 * Checks that a screen carrying ShowBannerHandling shows the manager's banner when it becomes
 * active and hides it when it becomes inactive. The component works through the current
 * AdsManager, so the cases cover a manager holding a banner, one not yet initialised and one
 * already destroyed.
 */
#include "ads/show_banner_handling.h"

#include "ad_steps.h"

namespace tamsolo::test {
namespace {

TEST_F(AdsTest, ScreenShowsTheBannerWhileEnabledAtItsPosition) {
    ctx.adNetwork().settings().bannerVisibleOnLoad = false;
    AdsManager* ads = StartedManager(ctx);
    ASSERT_TRUE(presenter->banners.empty());

    GameObject* screen = ctx.world().CreateObject("Screen");
    // The object is inactive while the component is added, so pos is in place before enabling uses
    // it. The banner changes during SetActive itself; no frame has to run.
    screen->SetActive(false);
    screen->AddComponent<ShowBannerHandling>()->pos = AdPosition::BottomRight;
    screen->SetActive(true);
    EXPECT_EQ(ads->bannerAdPosition, AdPosition::BottomRight);
    EXPECT_EQ(presenter->banners.size(), 1u);  // the held view, where it was made
    screen->SetActive(false);
    EXPECT_TRUE(presenter->banners.empty());
    EXPECT_EQ(TakeAdLines(ctx), Lines{});
}

TEST_F(AdsTest, ScreenWithoutABannerViewOrWithoutAManagerIsQuiet) {
    ctx.adNetwork().settings().initLatency = 1000;
    AdsManager* ads = MakeManager(ctx);
    ctx.Frames();
    TakeAdLines(ctx);
    GameObject* screen = ctx.world().CreateObject("Screen");
    screen->AddComponent<ShowBannerHandling>()->pos = AdPosition::Center;
    EXPECT_EQ(TakeAdLines(ctx), Lines{"Admob not initialized!"});
    screen->SetActive(false);  // no view: nothing to hide
    EXPECT_EQ(TakeAdLines(ctx), Lines{});

    Destroy(ads->gameObject());
    ctx.Frames();
    screen->SetActive(true);
    screen->SetActive(false);
    EXPECT_EQ(TakeAdLines(ctx), Lines{});
}

}  // namespace
}  // namespace tamsolo::test

/*
 * Checks UiHouseAdPresenter from the outside: by the pixels a test UI host draws, by simulated
 * clicks and by the objects found in the host's world. The presenter is handed no host, so in
 * every test one exists before the presenter is used. Ads are shown and hidden by an id, and the
 * host is stepped before pixels or layout are read.
 */
#include "ads/ui_house_ad_presenter.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_test_host.h"
#include "tests/ads/ad_screen.h"

namespace tamsolo::test {
namespace {

class UiPresenterTest : public ::testing::Test {
protected:
    // Declared before the presenter, so it is destroyed after it. A pointer, so that a test can
    // swap the whole host while the presenter lives on.
    std::unique_ptr<UiTestHost> ui = MakeAdScreen();
    UiHouseAdPresenter presenter;
};

struct PositionCase {
    AdPosition position;
    glm::vec2 inside;  // a design point inside the 640×100 banner, left of its text
};

class UiPresenterBannerTest : public UiPresenterTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(UiPresenterBannerTest, SitsAtItsPositionScaledToTheCanvas) {
    // The id 1 ties this call to HideBanner(1) below.
    presenter.ShowBanner(1, "Ads/banner", AdSize::Banner(), GetParam().position, nullptr);
    ui->Step();
    EXPECT_TRUE(PixelIs(ui->DesignPixel(GetParam().inside), 0xFFFFFF));
    // Nothing else is drawn: the opposite side of the screen stays clear.
    glm::vec2 mirrored{1920 - GetParam().inside.x, 1080 - GetParam().inside.y};
    // A centred banner covers its own mirror point: {680, 540} mirrors to {1240, 540}, still
    // within x 660 to 1300. For TopLeft, {20, 50} mirrors to {1900, 1030}, far from the banner.
    if (GetParam().position != AdPosition::Center) {
        EXPECT_FALSE(PixelIs(ui->DesignPixel(mirrored), 0xFFFFFF));
    }
    presenter.HideBanner(1);
    ui->Step();
    // The same point losing its white shows that the white came from the banner and not from the
    // screen behind it.
    EXPECT_FALSE(PixelIs(ui->DesignPixel(GetParam().inside), 0xFFFFFF));
}

// The points follow from a 1920×1080 design with y running down. A centred banner starts at (1920
// - 640) / 2 = 660 and a right one at 1920 - 640 = 1280; each point lies 20 further in, and 50 is
// half the height. A new position needs a unique name from AdPositionName, as gtest rejects
// duplicates.
INSTANTIATE_TEST_SUITE_P(Positions, UiPresenterBannerTest,
                         ::testing::Values(PositionCase{AdPosition::Top, {660 + 20, 50}},
                                           PositionCase{AdPosition::Bottom, {660 + 20, 1030}},
                                           PositionCase{AdPosition::TopLeft, {20, 50}},
                                           PositionCase{AdPosition::TopRight, {1280 + 20, 50}},
                                           PositionCase{AdPosition::BottomLeft, {20, 1030}},
                                           PositionCase{AdPosition::BottomRight, {1280 + 20, 1030}},
                                           PositionCase{AdPosition::Center, {660 + 20, 540}}),
                         [](const auto& param) { return std::string(AdPositionName(param.param.position)); });

TEST_F(UiPresenterTest, FullScreenAdIsOnTopAndItsCloseButtonComesWhenOffered) {
    // A high screen of the app's own, covered by an image that takes touches.
    GameObject* other = ui->world().CreateObject("Screen");
    RectTransform::Ensure(*other);
    other->AddComponent<Canvas>()->SetSortingOrder(30000);
    other->AddComponent<Image>()->SetColor(Color::Red());
    int clicks = 0;
    int closes = 0;
    presenter.ShowFullScreen(7, AdFormat::Interstitial, "Ads/interstitial", [&] { ++clicks; });
    ui->Step();
    // Must hold before going on, as fullScreen() is dereferenced below.
    ASSERT_NE(presenter.fullScreen(), nullptr);
    // The centre would be red if the other canvas, at order 30000, were drawn over the ad.
    EXPECT_NE(ui->DesignPixel({960, 540}), Color::Red());
    EXPECT_FALSE(ui->Click("HouseAdsCanvas/FullScreenAd/Close"));  // not up yet
    EXPECT_TRUE(ui->Click("HouseAdsCanvas/FullScreenAd/Card"));
    EXPECT_EQ(clicks, 1);

    presenter.ShowCloseButton(8, [&] { ++closes; });  // another ad's button: ignored
    // The button exists from the start but inactive, so Find must return it even while it is
    // hidden.
    EXPECT_FALSE(presenter.fullScreen()->Find("Close")->activeSelf());
    presenter.ShowCloseButton(7, [&] { ++closes; });
    EXPECT_TRUE(ui->Click("HouseAdsCanvas/FullScreenAd/Close"));
    EXPECT_EQ(closes, 1);
    // The close click is only required to run its callback; the test takes the ad down itself,
    // with the id it was shown under.
    presenter.HideFullScreen(7);
    ui->Step();
    EXPECT_EQ(presenter.fullScreen(), nullptr);
    EXPECT_EQ(ui->world().FindByPath("HouseAdsCanvas/FullScreenAd"), nullptr);
}

// Builds its own host in the test body, because the screen size, x by y in pixels, has to be set
// before the host exists.
class UiPresenterCloseTest : public ::testing::TestWithParam<glm::ivec2> {};

// The close button is one a grown-up's thumb finds at once: large, and clear of the screen's corner.
TEST_P(UiPresenterCloseTest, TheCloseButtonIsLargeAndClearOfTheCorner) {
    UiTestHost::Options options;
    options.width = GetParam().x;
    options.height = GetParam().y;
    UiTestHost ui(options);
    UiHouseAdPresenter presenter;
    presenter.ShowFullScreen(1, AdFormat::Interstitial, "Ads/interstitial", nullptr);
    presenter.ShowCloseButton(1, [] {});
    ui.Step();
    GameObject* close = ui.world().FindByPath("HouseAdsCanvas/FullScreenAd/Close");
    ASSERT_NE(close, nullptr);
    // WorldRect is in screen pixels, so dividing by the canvas scale gives canvas units. At a
    // scale of 0.5, a button 60 pixels wide would count as 120.
    const float scale = presenter.Root()->GetComponent<Canvas>()->scaleFactor();
    const Rect r = RectTransform::Of(close)->WorldRect();
    EXPECT_GE(r.width / scale, 120);
    EXPECT_GE(r.height / scale, 120);
    // Measured from the button's far edges, so the gap must be at least 100 units on both axes,
    // not just one.
    EXPECT_GE((static_cast<float>(options.width) - r.xMax()) / scale, 100);
    EXPECT_GE((static_cast<float>(options.height) - r.yMax()) / scale, 100);
}

// From 4:3 through 16:9 to the wider 19.5:9, since the canvas scale may differ with the shape of
// the screen.
INSTANTIATE_TEST_SUITE_P(Screens, UiPresenterCloseTest,
                         ::testing::Values(glm::ivec2{1024, 768}, glm::ivec2{1920, 1080},
                                           glm::ivec2{2340, 1080}),
                         [](const auto& param) {
                             return std::to_string(param.param.x) + "x" + std::to_string(param.param.y);
                         });

TEST_F(UiPresenterTest, ANewWorldGetsANewCanvas) {
    GameObject* first = presenter.Root();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetComponent<Canvas>()->sortingOrder(), UiHouseAdPresenter::SortingOrder);
    // The new host is built before the old one is destroyed, so both exist for a moment. After
    // this line the canvas in first belongs to a host that is gone and must not be used.
    ui = std::make_unique<UiTestHost>();
    GameObject* second = presenter.Root();
    ASSERT_NE(second, nullptr);
    // Looked up in the new world, which proves that Root() did not hand back the canvas it made
    // for the old one.
    EXPECT_EQ(ui->world().FindByPath("HouseAdsCanvas"), second);
}

}  // namespace
}  // namespace tamsolo::test

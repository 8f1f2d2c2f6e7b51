/*
 * Checks that the privacy notice can be read in the app without a network, from both screens that
 * lead to it. Each opening passes the parental gate first, and closing the notice returns to the
 * screen it came from. The web copy is offered only when online.
 */
#include "core/constants.h"
#include "menu_steps.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace tamsolo::test {
namespace {

struct PrivacyCase {
    const char* name;
    bool fromConsent;  ///< else from the grown-ups screen
    bool online;
};

class PrivacyTest : public MenusTest {
protected:
    /// Opens the notice the way a grown-up does from the case's screen, through the gate.
    void OpenNotice(const PrivacyCase& c) {
        // Set before any click, so the notice is opened under the case's own network state.
        ctx.online = c.online;
        if (c.fromConsent) {
            ctx.Click("Consent(Clone)/Panel/Privacy");
            PassGate(ctx);
        } else {
            // The fixture starts at the consent, so only this way in needs the main scene. Here
            // the gate stands before the grown-ups screen, and the notice behind it asks for no
            // second pass.
            StartMain(ctx);
            ctx.Click("MainMenu/TopBar/GrownUps");
            PassGate(ctx);
            ctx.Click("GrownUps(Clone)/Panel/Settings/Privacy/Button");
        }
        ctx.Expect("Privacy(Clone)", Active);
    }
};

class PrivacyOpeningTest : public PrivacyTest, public ::testing::WithParamInterface<PrivacyCase> {};

TEST_P(PrivacyOpeningTest, TheNoticeIsTheAppsOwnAndTheWebCopyIsASecondWayWhenOnline) {
    OpenNotice(GetParam());
    EXPECT_EQ(ctx.Opened(), std::vector<std::string>{});  // nothing needed the network
    const std::string panel = "Privacy(Clone)/Panel/";
    EXPECT_EQ(Label(ctx, panel + "Scroll/Viewport/Content/Heading1"),
              "What the app collects about your child");
    if (GetParam().online) {
        ctx.Click(panel + "Web");
        EXPECT_EQ(ctx.Opened(1), std::vector<std::string>{Constants::privacyPolicy});
    } else {
        EXPECT_FALSE(ctx.Shown(panel + "Web"));
    }
    // Escape closes the notice alone; the count below shows that the screen under it is still
    // there, and only once.
    ctx.Key("Escape");
    EXPECT_EQ(ctx.CountRoots("Privacy(Clone)"), 0);
    EXPECT_EQ(ctx.CountRoots(GetParam().fromConsent ? "Consent(Clone)" : "GrownUps(Clone)"), 1);
}

// The notice is longer than its view: a grown-up scrolls down to its last section.
TEST_F(PrivacyTest, ScrollsToItsLastSection) {
    OpenNotice({"GrownUpsOffline", false, false});
    const std::string content = "Privacy(Clone)/Panel/Scroll/Viewport/Content";
    auto* scroll = ctx.Find("Privacy(Clone)/Panel/Scroll")->GetComponent<ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    const float viewHeight =
        RectTransform::Of(ctx.Find("Privacy(Clone)/Panel/Scroll/Viewport"))->rect().height;
    // Without overflow there would be nothing to scroll, and the checks below would prove nothing.
    ASSERT_GT(RectTransform::Of(ctx.Find(content))->rect().height, viewHeight);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3);  // it opens at the top
    for (int i = 0; i < 4; ++i)
        ctx.Drag({{960, 800}, {960, 300}}, 0.3f);
    // Leaves time for the view to come to rest after the last drag. Position 1 is the top and 0
    // the bottom.
    ctx.WaitSeconds(1.0f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 0.02);
    GameObject* last = nullptr;
    // Sections are looked up by number from 0 until one is missing, so the test does not depend on
    // how many the notice has.
    for (int i = 0; ctx.Find(content + "/Section" + std::to_string(i)); ++i)
        last = ctx.Find(content + "/Section" + std::to_string(i));
    ASSERT_NE(last, nullptr);
    const Rect view = RectTransform::Of(ctx.Find("Privacy(Clone)/Panel/Scroll/Viewport"))->WorldRect();
    const Rect seen = RectTransform::Of(last)->WorldRect();
    EXPECT_GE(seen.y, view.y - 1);  // the last section's bottom is inside the view
}

INSTANTIATE_TEST_SUITE_P(Openings, PrivacyOpeningTest,
                         ::testing::Values(PrivacyCase{"ConsentOffline", true, false},
                                           PrivacyCase{"ConsentOnline", true, true},
                                           PrivacyCase{"GrownUpsOffline", false, false},
                                           PrivacyCase{"GrownUpsOnline", false, true}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tamsolo::test

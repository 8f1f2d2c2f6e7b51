/*
 * Checks the sticker popups, the first-run consent, and the drawing and size of controls, by
 * clicking objects found by their path and comparing saved counts, labels, sounds and scenes.
 * Sticker counts and costs are written straight into the prefs and the game manager, then a popup
 * is opened by a click or by the manager's own call. An unlock runs from the locked cell to the
 * card, to the spending of stickers, then back to the cell as its lock breaks. Some steps play out
 * over time, so the tests wait between their checks.
 */
#include <glm/geometric.hpp>
#include <map>

#include "core/constants.h"
#include "menu_steps.h"
#include "menus/parent_check_listner.h"
#include "menus/popup_msg_event_listner.h"
#include "menus/reward_listner.h"
#include "menus/unlock_activity_listner.h"
#include "persistence/progress.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace tamsolo::test {
namespace {

class PopupTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        StartMain(ctx);
    }
};

// The clip set on the voice channel, which tells what was last put there, not whether it is still
// sounding. Empty when no clip is set.
std::string VoiceOver(AppContext& ctx) {
    auto clip = ctx.sound()->voiceoverAudio->clip();
    return clip ? clip->ResourcePath() : "";
}

constexpr int kTraceShapes = 3;  // locked on a first start; its cell is the fourth of the top row

struct UnlockCase {
    const char* name;
    std::vector<int32_t> counts;
    // In the order kind, quantity, kind, quantity: {0, 2, 2, 1} asks for two stickers of kind 0
    // and one of kind 2.
    RequiredResources cost;
    bool unlocks;
    std::vector<int32_t> after;
    std::vector<std::string> said;  // after the card's own line
};

// The voice lines started, in order.
std::vector<std::string> VoiceLines(AppContext& ctx) {
    std::vector<std::string> said;
    for (const auto& r : ctx.audio().PlayLog())
        if (r.clip.starts_with("Audio/Voice/")) said.push_back(r.clip);
    return said;
}

class UnlockTest : public PopupTest, public ::testing::WithParamInterface<UnlockCase> {};

// Follows one attempt from the locked cell to the card and back. Both outcomes close the card;
// they differ in the stickers spent, in the cell's lock, and in the message popup that only a
// refusal opens.
TEST_P(UnlockTest, TheActivityUnlocksExactlyWhenTheCountsCoverTheCost) {
    const UnlockCase& c = GetParam();
    ctx.prefs().rewardVal = c.counts;
    Toolbox::GameManager()->requiredResources[kTraceShapes] = c.cost;
    MainMenu(ctx)->RefreshState();
    auto* cell = ctx.Find(CellPath(kTraceShapes, 0))->GetComponent<MainMenuButtonListner>();
    ASSERT_TRUE(cell->lockObj->activeSelf());

    // The voice lines are compared as a whole list below, order included, so nothing spoken before
    // the card opens may stay in the log.
    ctx.audio().ClearPlayLog();
    ctx.Click(CellPath(kTraceShapes, 0) + "/Lock");
    ASSERT_EQ(ctx.CountRoots("Popup-UnlockActivity(Clone)"), 1);
    EXPECT_EQ(VoiceOver(ctx), "Audio/Voice/Popups/unlock_this_game_with_your_stickers");
    // How many of which sticker: the quantity, then the kind's name, for each of the two.
    ctx.WaitSeconds(12);
    std::vector<std::string> said = {"Audio/Voice/Popups/unlock_this_game_with_your_stickers"};
    for (const auto& line : c.said)
        said.push_back("Audio/Voice/" + line);
    EXPECT_EQ(VoiceLines(ctx), said);
    const std::string panel = "Popup-UnlockActivity(Clone)/Panel/";
    EXPECT_EQ(Label(ctx, panel + "Cost1/Count"), std::to_string(c.cost.required1Quantity));
    EXPECT_EQ(Label(ctx, panel + "Cost2/Count"), std::to_string(c.cost.required2Quantity));
    const auto& pictures = Toolbox::GameManager()->rewardImages;
    EXPECT_EQ(ctx.Find(panel + "Cost2/Picture")->GetComponent<Image>()->sprite(),
              pictures[static_cast<size_t>(c.cost.resource2TypeVal)]);
    EXPECT_EQ(Label(ctx, panel + "Owned/Sticker0/Count"), std::to_string(c.counts[0]));

    // Too few stickers: the green button is greyed and takes no press.
    auto* unlock = ctx.Find(panel + "Unlock")->GetComponent<Button>();
    EXPECT_EQ(unlock->interactable(), c.unlocks);
    EXPECT_EQ(unlock->currentState() == Selectable::State::Disabled, !c.unlocks);
    if (c.unlocks) {
        ctx.Click(panel + "Unlock");
    } else {
        // Run all the same (by a caller), it says why and spends nothing.
        ctx.Find("Popup-UnlockActivity(Clone)")->GetComponent<UnlockActivityListner>()->OnPress_Unlock();
        ctx.Frames();
    }
    EXPECT_EQ(ctx.CountRoots("Popup-UnlockActivity(Clone)"), 0);
    EXPECT_EQ((*ctx.prefs().unlockedActivity)[kTraceShapes], c.unlocks);
    EXPECT_EQ(*ctx.prefs().rewardVal, c.after);
    if (c.unlocks) {
        // The lock breaks open with its sound first; a press on it meanwhile opens nothing.
        EXPECT_TRUE(cell->breakingLock());
        EXPECT_TRUE(cell->lockObj->activeSelf());
        EXPECT_EQ(ctx.Plays(cell->unlockSound), 1);
        ctx.Click("/" + CellPath(kTraceShapes, 0) + "/Lock");
        EXPECT_EQ(ctx.CountRoots("Popup-UnlockActivity(Clone)"), 0);
        // Built from the cell's own durations, with a tenth of a second to spare, so a change of
        // the animation's tempo does not break the test.
        ctx.WaitSeconds(cell->wobbleSeconds + cell->burstSeconds + 0.1f);
        EXPECT_FALSE(cell->breakingLock());
    }
    EXPECT_EQ(cell->lockObj->activeSelf(), !c.unlocks);
    EXPECT_EQ(cell->newIndicator->activeSelf(), c.unlocks);
    for (size_t k = 0; k < c.after.size(); ++k)
        EXPECT_EQ(Label(ctx, "MainMenu/TopBar/Stickers/Sticker" + std::to_string(k) + "/Count"),
                  std::to_string(c.after[k]));
    if (c.unlocks) {
        EXPECT_EQ(ctx.CountRoots("Popup-Msg(Clone)"), 0);
    } else {
        ASSERT_EQ(ctx.CountRoots("Popup-Msg(Clone)"), 1);
        EXPECT_EQ(Label(ctx, "Popup-Msg(Clone)/Panel/Message"), UnlockActivityListner::NotEnoughMessage);
        EXPECT_EQ(VoiceOver(ctx), "Audio/Voice/Popups/you_don_t_have_enough_stickers_play_more_to_coll");
    }
}

// Traced by kind: with 3 and 1 against 2 and 1, kind 0 keeps one and kind 2 none. With 3 and 0 the
// first part is covered but not the second, so all three stay. When both parts name kind 0 they
// add up: one and one need two.
INSTANTIATE_TEST_SUITE_P(
    Costs, UnlockTest,
    ::testing::Values(UnlockCase{"BothKindsCovered",
                                 {3, 0, 1, 0, 0},
                                 {0, 2, 2, 1},
                                 true,
                                 {1, 0, 0, 0, 0},
                                 {"Numbers/two", "Words/star", "Numbers/one", "Words/balloon"}},
                      UnlockCase{"SecondKindShort",
                                 {3, 0, 0, 0, 0},
                                 {0, 2, 2, 1},
                                 false,
                                 {3, 0, 0, 0, 0},
                                 {"Numbers/two", "Words/star", "Numbers/one", "Words/balloon"}},
                      UnlockCase{"OneKindTwiceCovered",
                                 {2, 0, 0, 0, 0},
                                 {0, 1, 0, 1},
                                 true,
                                 {0, 0, 0, 0, 0},
                                 {"Numbers/one", "Words/star", "Numbers/one", "Words/star"}},
                      // Each quantity alone is covered, both together are not: nothing may go below zero.
                      UnlockCase{"OneKindTwiceShort",
                                 {1, 0, 0, 0, 0},
                                 {0, 1, 0, 1},
                                 false,
                                 {1, 0, 0, 0, 0},
                                 {"Numbers/one", "Words/star", "Numbers/one", "Words/star"}}),
    [](const auto& param) { return std::string(param.param.name); });

// The card stays open while stickers come in, so its button has to follow the counts by itself.
// The cost is one of kind 0 and one of kind 1: the first grant leaves it greyed, the second frees
// it.
TEST_F(PopupTest, TheUnlockButtonTurnsPressableWhenTheLastStickerNeededIsWon) {
    ctx.prefs().rewardVal = std::vector<int32_t>{0, 0, 0, 0, 0};
    Toolbox::GameManager()->requiredResources[kTraceShapes] = {0, 1, 1, 1};
    ctx.Click(CellPath(kTraceShapes, 0) + "/Lock");
    auto* unlock = ctx.Find("Popup-UnlockActivity(Clone)/Panel/Unlock")->GetComponent<Button>();
    EXPECT_FALSE(unlock->interactable());
    Progress::Current().GrantSticker(0);
    ctx.Frames();
    EXPECT_FALSE(unlock->interactable());
    Progress::Current().GrantSticker(1);
    ctx.Frames();
    EXPECT_TRUE(unlock->interactable());
    ctx.Click("Popup-UnlockActivity(Clone)/Panel/Unlock");
    EXPECT_TRUE((*ctx.prefs().unlockedActivity)[kTraceShapes]);
}

TEST_F(PopupTest, ClosingTheUnlockPopupChangesNothing) {
    ctx.prefs().rewardVal = std::vector<int32_t>{9, 9, 9, 9, 9};
    ctx.Click(CellPath(kTraceShapes, 0) + "/Lock");
    ctx.Click("Popup-UnlockActivity(Clone)/Panel/Close");
    EXPECT_EQ(ctx.CountRoots("Popup-UnlockActivity(Clone)"), 0);
    EXPECT_FALSE((*ctx.prefs().unlockedActivity)[kTraceShapes]);
    EXPECT_EQ(*ctx.prefs().rewardVal, (std::vector<int32_t>{9, 9, 9, 9, 9}));
}

TEST_F(PopupTest, ARewardAddsOneStickerOfADrawnKindAndShowsTheNewCount) {
    // All kinds start level, because the drawn kind is not known beforehand: whichever it is, its
    // count goes from 4 to 5 and the others stay.
    ctx.prefs().rewardVal = std::vector<int32_t>{4, 4, 4, 4, 4};
    GameObject* popup = Toolbox::GameManager()->Instantiate_Reward();
    ctx.Frames();
    auto* reward = popup->GetComponent<RewardListner>();
    // Counted before the sticker lands, as the baseline for the stars, which are added as further
    // children of the popup and later removed.
    const int own = static_cast<int>(popup->transform()->childCount());
    const int kind = reward->typeVal;
    std::vector<int32_t> expected{4, 4, 4, 4, 4};
    expected[static_cast<size_t>(kind)] = 5;
    EXPECT_EQ(*ctx.prefs().rewardVal, expected);
    // The record and the menus have it at once; the popup's counter counts it when the sticker lands.
    EXPECT_EQ(Label(ctx, "MainMenu/TopBar/Stickers/Sticker" + std::to_string(kind) + "/Count"), "5");
    EXPECT_EQ(Label(ctx, "RewardEffect(Clone)/Counter/Count"), "4");
    const auto& picture = Toolbox::GameManager()->rewardImages[static_cast<size_t>(kind)];
    EXPECT_EQ(reward->img->sprite(), picture);
    EXPECT_EQ(reward->indicatorImg->sprite(), picture);
    GameObject* sticker = reward->img->gameObject();
    const glm::vec3 counter = reward->indicatorImg->transform()->position();
    EXPECT_GT(glm::length(sticker->transform()->position() - counter), 200.0f);  // away from the counter

    ctx.WaitSeconds(reward->popSeconds + reward->holdSeconds + reward->flySeconds + 0.05f);
    EXPECT_FALSE(sticker->activeSelf());  // landed in the counter
    EXPECT_EQ(Label(ctx, "RewardEffect(Clone)/Counter/Count"), "5");
    EXPECT_EQ(ctx.Plays(reward->landSound), 1);
    EXPECT_EQ(static_cast<int>(popup->transform()->childCount()), own + reward->sparkleCount);  // the stars
    ctx.WaitSeconds(0.7f);
    EXPECT_EQ(static_cast<int>(popup->transform()->childCount()), own);  // and they go by themselves

    ctx.Click("RewardEffect(Clone)/Counter");  // a tap puts it away
    EXPECT_FALSE(ctx.Find("RewardEffect(Clone)/Counter")->activeSelf());
    ctx.WaitSeconds(reward->lifeTime);
    EXPECT_EQ(ctx.CountRoots("RewardEffect(Clone)"), 0);
}

TEST_F(PopupTest, RewardsDrawEveryKindAboutEquallyOften) {
    // Taken by reference, since shortening the manager's own list is what limits the draw to kinds
    // 0 to 2. The counts keep five places, and the last two must stay at zero.
    auto& pictures = Toolbox::GameManager()->rewardImages;
    pictures.resize(3);
    ctx.prefs().rewardVal = std::vector<int32_t>{0, 0, 0, 0, 0};
    // At 300 draws each of three kinds should come near 100. The standard deviation is about 8,
    // the square root of 300 * 1/3 * 2/3, so chance alone rarely goes beyond the margin of 30.
    constexpr int kRewards = 300;
    for (int i = 0; i < kRewards; ++i)
        Toolbox::GameManager()->Instantiate_Reward();
    ctx.Frames();
    const auto& counts = *ctx.prefs().rewardVal;
    EXPECT_EQ(counts[0] + counts[1] + counts[2], kRewards);
    EXPECT_EQ(counts[3] + counts[4], 0);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(counts[static_cast<size_t>(k)], kRewards / 3, 30) << "kind " << k;
}

TEST_F(PopupTest, AMessageSpeaksItsLineAndClosingItLoadsNothing) {
    // Kept to compare the object itself later: a reload of the scene would put a new one in its
    // place, even under the same name. The two seconds leave time for a delayed load.
    GameObject* gameplay = ctx.Find("Gameplay");
    Toolbox::GameManager()->InstantiatePopup_Message(UnlockActivityListner::NotEnoughMessage);
    ctx.Frames();
    EXPECT_EQ(VoiceOver(ctx), "Audio/Voice/Popups/you_don_t_have_enough_stickers_play_more_to_coll");
    ctx.Click("Popup-Msg(Clone)/Panel/Close");
    EXPECT_EQ(ctx.CountRoots("Popup-Msg(Clone)"), 0);
    ctx.WaitSeconds(2);
    EXPECT_EQ(ctx.Find("Gameplay"), gameplay);
}

/// The consent waits in the boot scene on a first start, before any main scene.
class ConsentTest : public ::testing::Test {
protected:
    void SetUp() override { StartAtConsent(ctx, /*quiet=*/false); }
    AppContext ctx{MenusOptions()};
};

TEST_F(ConsentTest, TheConsentLineFollowsTheGreetingAndClosingItEndsTheFirstRun) {
    ASSERT_EQ(ctx.world().activeScene().name, "Boot");
    ASSERT_TRUE(ctx.Shown("Consent(Clone)"));
    // One voice at a time: the greeting first, the consent's line once it is over.
    const std::string greeting = ctx.sound()->introCallout->ResourcePath();
    const std::string gateLine = "Audio/Voice/Popups/ask_a_grown_up_to_help";
    ASSERT_TRUE(ctx.WaitUntil([&] { return ctx.sound()->voiceoverAudio->clip()->ResourcePath() == gateLine; },
                              10.0f));
    // These point into the device's log, so they are read before the app runs on and can add
    // records. Only the two lines in question are picked out; other sounds may lie between them.
    std::vector<const NullAudioDevice::PlayRecord*> spoken;
    for (const auto& record : ctx.audio().PlayLog()) {
        if (record.clip == greeting || record.clip == gateLine) spoken.push_back(&record);
    }
    ASSERT_EQ(spoken.size(), 2u);
    EXPECT_EQ(spoken[0]->clip, greeting);
    EXPECT_FALSE(spoken[0]->oneShot);  // on the voice channel, not over the effects
    EXPECT_EQ(spoken[1]->clip, gateLine);
    // The second line may start only when the first has run its length. The 0.05 allows for small
    // differences in timing: after a greeting of 3 seconds, a start at 2.95 is still accepted.
    EXPECT_GE(spoken[1]->time - spoken[0]->time, ctx.sound()->introCallout->length() - 0.05);
    // Set by hand, so that the check after the click proves that closing the consent clears it.
    ctx.prefs().firstRun = true;
    ctx.Click("Consent(Clone)/Panel/Close");
    EXPECT_FALSE(ctx.prefs().firstRun);
    EXPECT_EQ(ctx.CountRoots("Consent(Clone)"), 0);
    // The scene changes between 0.8 and 1.2 seconds after the close: still the boot scene at the
    // first look, the main scene at the second.
    ctx.WaitSeconds(0.8f);
    EXPECT_EQ(ctx.world().activeScene().name, "Boot");
    EXPECT_TRUE(ctx.Find("App/Loading")->activeSelf());  // the wait shows the loading screen, not black
    ctx.WaitSeconds(0.4f);
    EXPECT_EQ(ctx.world().activeScene().name, "Main");
    EXPECT_FALSE(ctx.Find("App/Loading")->activeSelf());
}

// Two layers open over the consent and close again: the gate, then the notice. The notice must not
// exist until the gate is passed, and the consent must still be waiting afterwards, with no scene
// change.
TEST_F(ConsentTest, ThePrivacyNoticeOpensBehindTheGateAndTheConsentStays) {
    ctx.Click("Consent(Clone)/Panel/Privacy");
    ASSERT_EQ(ctx.CountRoots("ParentCheck(Clone)"), 1);
    EXPECT_EQ(ctx.CountRoots("Privacy(Clone)"), 0);
    PassGate(ctx);
    ctx.Expect("Privacy(Clone)", Active);
    EXPECT_EQ(ctx.Opened(), std::vector<std::string>{});  // the notice is the app's own copy
    ctx.Click("Privacy(Clone)/Panel/Close");
    EXPECT_EQ(ctx.CountRoots("Privacy(Clone)"), 0);
    ctx.Expect("Consent(Clone)", Active);
    EXPECT_EQ(ctx.world().activeScene().name, "Boot");
}

class GateTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        gate = Toolbox::GameManager()->InstantiatePopup_ParentCheck([this] { ++runs; });
        ctx.Frames();
        ASSERT_NE(gate, nullptr);
        slider = ctx.Find("ParentCheck(Clone)/Panel/Swipe")->GetComponent<Slider>();
        ctx.log().Clear();
    }
    GameObject* gate = nullptr;
    Slider* slider = nullptr;
    int runs = 0;
};

// The swipe's fill is drawn inside its rounded track at every value: each pixel the fill changes is one
// the track itself draws (give or take a pixel of edge smoothing), and the fill reaches the handle.
TEST_F(GateTest, TheSwipeFillStaysInsideTheRoundedTrackAtEveryValue) {
    const std::string swipe = "ParentCheck(Clone)/Panel/Swipe/";
    GameObject* track = ctx.Find(swipe + "Track");
    GameObject* fill = ctx.Find(swipe + "FillArea/Fill");
    GameObject* handle = ctx.Find(swipe + "HandleArea/Handle");
    ASSERT_TRUE(track && fill && handle);
    const Rect r =
        dynamic_cast<RectTransform*>(ctx.Find("ParentCheck(Clone)/Panel/Swipe")->transform())->WorldRect();
    const int screenHeight = ctx.host().render().Frame().height;
    constexpr int kAround = 12;
    const int x0 = static_cast<int>(r.x) - kAround, x1 = static_cast<int>(r.xMax()) + kAround;
    // Rows of the picture count from the top while world y grows upwards, so the upper edge gives
    // the first row. On a screen 1080 high, a track from y 400 to 480 is searched from row 1080 -
    // 480 - 12 = 588 to 1080 - 400 + 12 = 692. The 12 pixels around it catch a fill that spills
    // over.
    const int y0 = screenHeight - static_cast<int>(r.yMax()) - kAround,
              y1 = screenHeight - static_cast<int>(r.y) + kAround;
    // Returns by value, so a picture taken earlier is not overwritten by the next frame.
    auto frame = [&] {
        ctx.Frames();
        return ctx.host().render().Frame();
    };
    // The differences of the three colour channels are added up: 0.02, 0.01 and 0.01 make 0.04 and
    // count as a change, while fainter noise does not. Alpha is ignored.
    auto differs = [](const PixelBuffer& a, const PixelBuffer& b, int x, int y) {
        const Color p = a.At(x, y), q = b.At(x, y);
        return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.03f;
    };
    // The handle is hidden throughout, so that what lies under it is seen too.
    handle->SetActive(false);
    fill->SetActive(false);
    track->SetActive(false);
    // Two reference pictures, without the track and with it. Where they differ, the track draws;
    // where a later one differs from the second, the fill does.
    const PixelBuffer bare = frame();
    track->SetActive(true);
    const PixelBuffer trackOnly = frame();
    auto onTrack = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (differs(bare, trackOnly, x + dx, y + dy)) return true;
        return false;
    };
    fill->SetActive(true);
    for (float value : {0.0f, 3.0f, 60.0f, 120.0f}) {
        // Set without notice to the listeners, so the gate does not take the value as an answer.
        // The run count at the end confirms that no pass came of it.
        slider->SetValueWithoutNotify(value);
        const PixelBuffer filled = frame();
        int outside = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                outside += differs(trackOnly, filled, x, y) && !onTrack(x, y);
        EXPECT_EQ(outside, 0) << "fill pixels outside the track at value " << value;
        // The fill reaches the handle's middle, where the value stands.
        const Rect h = dynamic_cast<RectTransform*>(handle->transform())->WorldRect();
        // Sampled two pixels left of the handle's middle, to stay on the filled side of it. At
        // value 0 there is no fill to look for.
        const int cx = static_cast<int>(h.x + h.width / 2) - 2,
                  cy = screenHeight - static_cast<int>(h.y + h.height / 2);
        EXPECT_TRUE(value == 0 || differs(trackOnly, filled, cx, cy))
            << "no fill at the handle, value " << value;
    }
    EXPECT_EQ(runs, 0);
}

TEST_F(GateTest, ClosingTheGateDropsTheAction) {
    ctx.Click("ParentCheck(Clone)/Panel/Close");
    EXPECT_EQ(ctx.CountRoots("ParentCheck(Clone)"), 0);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(ctx.log().Contains("AnalyticEvent_Design = (ParentAutentication_Clsoed!)"));
}

TEST_F(PopupTest, EveryButtonAChildCanPressIsAtLeast120Pixels) {
    ctx.Click(CellPath(0, 0));  // the sub-menu, filled
    auto* gm = Toolbox::GameManager();
    gm->InstantiatePopup_UnlockActivity(kTraceShapes);
    gm->Instantiate_Reward();
    gm->InstantiatePopup_Message("Hello");
    gm->Instantiate_Consent();
    // All these popups are open at the same time, because they are only measured and nothing is
    // pressed after this. So the gate can do without an action.
    gm->InstantiatePopup_ParentCheck(nullptr);
    ctx.Frames();
    // Brings the layout of the popups just made up to date, as their rectangles are read directly
    // below.
    UiSystem::ForceUpdateCanvases();
    const std::vector<std::string> roots = {
        "MainMenu",         "SubMenu",        "Popup-UnlockActivity(Clone)", "RewardEffect(Clone)",
        "Popup-Msg(Clone)", "Consent(Clone)", "ParentCheck(Clone)"};
    int checked = 0;
    for (const std::string& root : roots) {
        GameObject* o = ctx.Find(root);
        ASSERT_NE(o, nullptr) << root;
        std::vector<Selectable*> targets;
        for (Button* b : o->GetComponentsInChildren<Button>())
            targets.push_back(b);
        for (Slider* s : o->GetComponentsInChildren<Slider>())
            targets.push_back(s);
        for (Selectable* s : targets) {
            // A slider is pressed by its handle.
            GameObject* pressed = s->gameObject();
            if (auto* slide = dynamic_cast<Slider*>(s)) pressed = slide->handleRect->gameObject();
            Rect r = dynamic_cast<RectTransform*>(pressed->transform())->WorldRect();
            // World sizes grow with the canvas scale, so they are divided back to the canvas's own
            // units: a button 60 wide at scale 0.5 counts as 120.
            const float scale = pressed->GetComponentInParent<Canvas>()->rootCanvas()->scaleFactor();
            EXPECT_GE(r.width / scale, 120) << pressed->Path();
            EXPECT_GE(r.height / scale, 120) << pressed->Path();
            ++checked;
        }
    }
    // Without this, a search that finds no control would pass unnoticed.
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace tamsolo::test

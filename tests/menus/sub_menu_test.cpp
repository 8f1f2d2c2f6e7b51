/*
 * Checks the sub menu from both ends: what is drawn when a made-up container is opened directly,
 * and what changes when the child goes through the real menus. The container is a set of parallel
 * lists, one entry for each button, which the menu lays out in three rows. Ticks come from the
 * key-value store under the menu's title and the button's caption, sticker counts from the
 * progress record, and both must follow a change within the same frame. The review tests replace
 * the session clock, so they finish activities and move time by hand before they press Back.
 */
#include "ads/ads_manager.h"
#include "core/activity_completion.h"
#include "menu_steps.h"
#include "menus/sub_menu_button_listner.h"
#include "menus/sub_menu_info_container.h"
#include "persistence/progress.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tamsolo::test {
namespace {

const Color kRowColours[3] = {Color::Red(), Color::Green(), Color::Blue()};

// Builds a menu whose buttons can be told apart: captions A, B, C and so on, and activities such
// as Shapes_0 and Shapes_1. The lists must stay of equal length, since the menu refuses a button
// without its picture.
std::shared_ptr<SubMenuInfoContainer> Container(const std::string& title, int buttons) {
    auto info = std::make_shared<SubMenuInfoContainer>();
    info->mainTitle = title;
    info->mainImg = Resources::Load<Sprite>("UI/Buttons/trace_upper");
    info->folderPath = "Activities/";
    info->imgColor.assign(std::begin(kRowColours), std::end(kRowColours));
    for (int i = 0; i < buttons; ++i) {
        info->btnTitle.push_back(std::string(1, static_cast<char>('A' + i)));
        info->btnImg.push_back(Resources::Load<Sprite>("UI/Buttons/upper_A"));
        info->activity.push_back(title + "_" + std::to_string(i));
    }
    return info;
}

class SubMenuTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        StartMain(ctx);
    }
    GameObject* Content() { return ctx.Find("SubMenu/Scroll/Viewport/Content"); }
    /// Grid cell of button-row `row` in column `column`.
    SubMenuButtonListner* Cell(int column, int row) {
        GameObject* o = ctx.Find("SubMenu/Scroll/Viewport/Content/Column(Clone)[" + std::to_string(column) +
                                 "]/Cell" + std::to_string(row));
        return o ? o->GetComponent<SubMenuButtonListner>() : nullptr;
    }
};

// Columns are the buttons divided by three rows, rounded up: 4 buttons need 2 and 7 need 3. The
// line is hidden on the last filled button of a row. With 7 buttons in 3 columns the rows are 0 1
// 2, 3 4 5 and 6, so it is hidden on 2, 5 and 6.
struct ShapeCase {
    int buttons;
    int columns;
    std::vector<int> lineless;  ///< filled buttons whose line is hidden
};

class SubMenuShapeTest : public SubMenuTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(SubMenuShapeTest, ButtonsFillTheRowsInTurnTintedByTheirRow) {
    const ShapeCase& c = GetParam();
    MainMenu(ctx)->_Init_SubMenu(Container("Shapes", c.buttons));
    EXPECT_FALSE(ctx.Shown("MainMenu"));
    ctx.Expect("SubMenu", Active);
    EXPECT_EQ(ctx.Find("SubMenu/TopBar/Title")->GetComponent<Text>()->text(), "Shapes");
    ASSERT_EQ(Content()->childCount(), 1 + c.columns);
    for (int r = 0; r < 3; ++r) {
        for (int j = 0; j < c.columns; ++j) {
            // Counts along a row and then down, though the cells hang under their columns: in 3
            // columns, row 1 and column 2 is button 5.
            const int i = r * c.columns + j;
            SCOPED_TRACE("button " + std::to_string(i));
            SubMenuButtonListner* cell = Cell(j, r);
            ASSERT_NE(cell, nullptr);
            // 7 buttons in 3 columns make 9 cells; cells 7 and 8 exist but are switched off, line
            // included.
            if (i >= c.buttons) {
                EXPECT_FALSE(cell->gameObject()->activeSelf());
                EXPECT_FALSE(cell->line->activeSelf());
                continue;
            }
            EXPECT_TRUE(cell->gameObject()->activeInHierarchy());
            EXPECT_EQ(cell->title->text(), std::string(1, static_cast<char>('A' + i)));
            EXPECT_EQ(cell->activityPath, "Activities/Shapes_" + std::to_string(i));
            EXPECT_EQ(cell->img->color(), kRowColours[r]);
            const bool lineless = std::find(c.lineless.begin(), c.lineless.end(), i) != c.lineless.end();
            EXPECT_EQ(cell->line->activeSelf(), !lineless);
        }
    }
}

// 3 fills one column and 4 starts the second; 7 leaves a row with a single button. The count is
// the test's name, so no count may come twice.
INSTANTIATE_TEST_SUITE_P(Buttons, SubMenuShapeTest,
                         ::testing::Values(ShapeCase{0, 0, {}}, ShapeCase{3, 1, {0, 1, 2}},
                                           ShapeCase{4, 2, {1, 3}}, ShapeCase{7, 3, {2, 5, 6}}),
                         [](const auto& param) { return std::to_string(param.param.buttons); });

TEST_F(SubMenuTest, OpeningAnotherSubMenuLeavesOnlyItsColumnsBehindTheFixedFirstChild) {
    GameObject* first = Content()->GetChild(0);
    MainMenu(ctx)->_Init_SubMenu(Container("A", 9));
    ctx.Frames();
    // 9 buttons had 3 columns and 4 need 2. Were the old columns left, there would be 1 + 3 + 2 =
    // 6 children. The count is read after a frame, so that removed columns are really gone.
    MainMenu(ctx)->_Init_SubMenu(Container("B", 4));
    ctx.Frames();
    ASSERT_EQ(Content()->childCount(), 3);
    EXPECT_EQ(Content()->GetChild(0), first);
    EXPECT_EQ(Cell(0, 0)->activityPath, "Activities/B_0");
}

TEST_F(SubMenuTest, AContainerMissingAPictureIsNotShown) {
    auto info = Container("Broken", 5);
    // Five captions and three pictures: button 3 is the first without one. The whole menu is
    // refused, not drawn with a gap.
    info->btnImg.resize(3);
    MainMenu(ctx)->_Init_SubMenu(info);
    ctx.Expect("MainMenu", Active);
    EXPECT_FALSE(ctx.Shown("SubMenu"));
    EXPECT_TRUE(ctx.log().Contains("button 3 has no picture", Log::Level::Error));
}

struct TickCase {
    const char* name;
    std::optional<int> stored;  ///< value under Letters_A, none for no key
    bool savePrefs;
    bool tick;
    bool logged;
};

class TickTest : public SubMenuTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(TickTest, TheTickShowsOnlyForOneUnderTheTitleAndCaptionKey) {
    if (GetParam().stored) KeyValueStore::SetInt("Letters_A", *GetParam().stored);
    auto info = Container("Letters", 2);
    info->savePrefs = GetParam().savePrefs;
    ctx.log().Clear();
    MainMenu(ctx)->_Init_SubMenu(info);
    SubMenuButtonListner* a = Cell(0, 0);
    EXPECT_EQ(a->prefsTick->activeSelf(), GetParam().tick);
    EXPECT_EQ(a->prefName, GetParam().savePrefs ? "Letters_A" : "");
    EXPECT_EQ(ctx.log().Contains(std::string(GameManager::LogPrefix) + "Has Key = Letters_A"),
              GetParam().logged);
    EXPECT_FALSE(ctx.log().Contains("Has Key = Letters_B"));
}

// A stored 2 is found and logged but gives no tick; only 1 does. With savePrefs off the stored 1
// is not even looked up, so nothing is logged.
INSTANTIATE_TEST_SUITE_P(Store, TickTest,
                         ::testing::Values(TickCase{"NoKey", std::nullopt, true, false, false},
                                           TickCase{"Done", 1, true, true, true},
                                           TickCase{"OtherValue", 2, true, false, true},
                                           TickCase{"NotRead", 1, false, false, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SubMenuTest, ACompletedActivityShowsItsTickOnTheFrameItCompletesAndAfterReopening) {
    ctx.prefs().appRated = true;  // no review popup in the way on the way back
    ProbeActivity("Activities/Trace_upper_A");
    ctx.Click(CellPath(0, 0));  // ABC
    ASSERT_TRUE(ctx.Shown("SubMenu"));
    ASSERT_EQ(Cell(0, 0)->title->text(), "A");
    EXPECT_FALSE(Cell(0, 0)->prefsTick->activeSelf());

    ctx.Click("SubMenu/Scroll/Viewport/Content/Column(Clone)[0]/Cell0");
    ASSERT_EQ(ctx.CountRoots("Probe(Clone)"), 1);
    ctx.Expect("SubMenu", Active);  // stays underneath the activity
    // What the activity does when the child finishes, inside a frame: the tick shows in that frame.
    ctx.InFrame([] { EXPECT_TRUE(ActivityCompletion::Completed("Activities/Trace_upper_A")); });
    // Completion is told only the activity's path, yet the key is made of the menu's title and the
    // caption, as the menu reads it.
    EXPECT_EQ(KeyValueStore::GetInt("Big Letters_A"), 1);
    EXPECT_TRUE(Cell(0, 0)->prefsTick->activeSelf());
    EXPECT_FALSE(Cell(1, 0)->prefsTick->activeSelf());

    // Leaving and opening again fills the cells anew, so this tick has to come from the store.
    ctx.Click("SubMenu/TopBar/Back");
    ctx.Click(CellPath(0, 0));
    EXPECT_TRUE(Cell(0, 0)->prefsTick->activeSelf());
    EXPECT_FALSE(Cell(1, 0)->prefsTick->activeSelf());
}

TEST_F(SubMenuTest, TheCountersChangeOnTheFrameOfTheRewardAndOfASpend) {
    ctx.prefs().rewardVal = std::vector<int32_t>{2, 2, 2, 2, 2};
    ctx.Click(CellPath(0, 0));
    ASSERT_TRUE(ctx.Shown("SubMenu"));
    auto count = [&](size_t kind) {
        return ctx.Find("SubMenu/TopBar/Stickers/Sticker" + std::to_string(kind) + "/Count")
            ->GetComponent<Text>()
            ->text();
    };
    ASSERT_EQ(count(0), "2");

    // The reward popup grants its sticker when it first runs: the frame that runs it shows the count.
    Toolbox::GameManager()->Instantiate_Reward();
    ctx.Frames();
    for (size_t k = 0; k < 5; ++k)
        EXPECT_EQ(count(k), std::to_string((*ctx.prefs().rewardVal)[k])) << "kind " << k;
    // 5 kinds of 2 make 10, plus the one granted. The sum is checked because the test does not
    // assume which kind the popup gives.
    EXPECT_EQ(std::stoi(count(0)) + std::stoi(count(1)) + std::stoi(count(2)) + std::stoi(count(3)) +
                  std::stoi(count(4)),
              11);

    // Any change of the record made inside a frame, here a spend, shows in that frame.
    ctx.InFrame([&] {
        Progress& progress = Progress::Current();
        // 2, or 3 if the popup gave this kind. Spending all of them makes the expected count 0 in
        // either case.
        const int all = (*progress.record().rewardVal)[3];
        EXPECT_TRUE(progress.UnlockActivity(progress.record().Get_FirstLockedActity(), {3, all, 3, 0}));
    });
    EXPECT_EQ(count(3), "0");
}

/// `count` activities started and left, `apart` session seconds from each other, the last at `now`.
void FinishActivities(AppContext& ctx, double& now, int count, double apart = 200) {
    ProbeActivity("Activities/ReviewProbe");
    for (int i = 0; i < count; ++i) {
        // Time moves before the start, so the last activity happens at now itself. The caller has
        // to point the session clock at the same variable first.
        now += apart;
        ctx.StartActivity("Activities/ReviewProbe");
        Toolbox::GameplayScript()->EndActivity(Toolbox::GameplayScript()->RunningActivity());
        ctx.Frames();
        // An interstitial that came with the start is put away, so that it covers nothing.
        ctx.adNetwork().EndFullScreen(ctx.adNetwork().showingFullScreenId());
    }
}

TEST_F(SubMenuTest, BackAsksForAReviewOncePerVisitOfTheMainScene) {
    double now = 1000;
    AdsManager::SessionClock() = [&] { return now; };
    FinishActivities(ctx, now, 2);
    now += 200;
    ctx.Click(CellPath(1, 0));
    ASSERT_TRUE(ctx.Shown("SubMenu"));
    ctx.Click("SubMenu/TopBar/Back");
    ctx.Expect("MainMenu", Active);
    EXPECT_FALSE(ctx.Shown("SubMenu"));
    ASSERT_EQ(ctx.CountRoots("Review(Clone)"), 1);
    ctx.Click("Review(Clone)/Panel/Close");
    ASSERT_EQ(ctx.CountRoots("Review(Clone)"), 0);

    // Long enough that pacing cannot be what holds back a second prompt; the main scene has not
    // been left, so its one prompt is used up.
    now += 1000;
    ctx.Click(CellPath(1, 0));
    ASSERT_TRUE(ctx.Shown("SubMenu"));
    ctx.Key("Escape");
    ctx.Expect("MainMenu", Active);
    EXPECT_EQ(ctx.CountRoots("Review(Clone)"), 0);
}

// The review prompt is paced with the ads, and never follows the session's first finished activity.
TEST_F(SubMenuTest, BackAsksForAReviewOnlyAfterTheSecondFinishedActivityAndWhenPaced) {
    double now = 0;
    AdsManager::SessionClock() = [&] { return now; };
    auto leaveSubMenu = [&] {
        ctx.Click(CellPath(1, 0));
        ctx.Click("SubMenu/TopBar/Back");
        return ctx.CountRoots("Review(Clone)");
    };
    FinishActivities(ctx, now, 1, 10);
    EXPECT_EQ(leaveSubMenu(), 0);  // the session's first minutes
    // At 1000 seconds the time condition is met, so the 0 here is due to the count of finished
    // activities.
    now = 1000;
    EXPECT_EQ(leaveSubMenu(), 0);  // right after the first finished activity
    FinishActivities(ctx, now, 1, 10);
    EXPECT_EQ(leaveSubMenu(), 1);
    ctx.Click("Review(Clone)/Panel/Close");
}

TEST_F(SubMenuTest, BackAsksForNoReviewOnceTheAppIsRated) {
    ctx.prefs().appRated = true;
    ctx.Click(CellPath(1, 0));
    ctx.Click("SubMenu/TopBar/Back");
    EXPECT_EQ(ctx.CountRoots("Review(Clone)"), 0);
}

}  // namespace
}  // namespace tamsolo::test

#include <glm/geometric.hpp>

#include "activities/activity_frame.h"
#include "activities/tracing/tracing_guide.h"
#include "core/levels.h"
#include "platform/input/scripted_input.h"
#include "platform/services/key_value_store.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/focus_target.h"
#include "tests/activities/level_up.h"
#include "tests/activities/tracing/tracing_steps.h"

namespace tamsolo::test {
namespace {

// What each level asks of the child, on a figure of three strokes.
struct FormCase {
    int level;
    bool everyOtherDot;   // the dots between each stroke's ends thinned out
    bool onlyStartsShow;  // the dots hidden but each stroke's first
    bool ring;
    bool arrowAfterTheStart;
    friend void PrintTo(const FormCase& c, std::ostream* os) { *os << "level " << c.level; }
};

class TracingFormTest : public TracingTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(TracingFormTest, EachLevelSpawnsItsForm) {
    const FormCase& c = GetParam();
    Levels::Hold("Trace", c.level);
    TracingActivity* a = ctx.StartActivity<TracingActivity>("Activities/Trace_upper_A");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->level(), c.level);
    auto* guide = a->gameObject()->GetComponent<TracingGuide>();
    const Figure f = Figure::Load("Content/Tracing/upper_A");
    ASSERT_EQ(f.strokes.size(), 3u);

    // The dots left, stroke by stroke: the ends always, between them every other one when thinned.
    std::vector<glm::vec2> expected;
    std::vector<bool> strokeStart;
    for (const auto& stroke : f.strokes) {
        for (size_t i = 0; i < stroke.size(); ++i) {
            if (!c.everyOtherDot || i % 2 == 0 || i + 1 == stroke.size()) {
                expected.push_back(stroke[i]);
                strokeStart.push_back(i == 0);
            }
        }
    }
    const int n = a->pointsParent->childCount();
    ASSERT_EQ(n, static_cast<int>(expected.size()));
    const float scale = ActivityFrame::CanvasScale(a->pointsParent.get());
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE("point " + std::to_string(i));
        const glm::vec3 at = Point(a, i)->position() / scale;
        EXPECT_NEAR(at.x, expected[i].x, 0.5f);
        EXPECT_NEAR(1080.0f - at.y, expected[i].y, 0.5f);
        EXPECT_EQ(Point(a, i)->GetComponent<Image>()->enabled(), !c.onlyStartsShow || strokeStart[i]);
    }
    EXPECT_EQ(guide->hint->activeSelf(), c.ring);
    EXPECT_TRUE(guide->arrow->activeSelf() || c.level == 3) << "the arrow shows the way at the start";
    EXPECT_EQ(a->stars(), c.level == 3 ? 3 : 0);

    // Past the first dot: the arrow only where the level keeps it.
    ctx.TouchDown(expected[0]);
    ctx.TouchMove(expected[1]);
    ASSERT_EQ(a->curIndex, 2);
    ctx.Frames();
    EXPECT_EQ(guide->arrow->activeSelf(), c.arrowAfterTheStart);
    EXPECT_EQ(guide->hint->activeSelf(), c.ring);
}

INSTANTIATE_TEST_SUITE_P(Levels, TracingFormTest,
                         ::testing::Values(FormCase{1, false, false, true, true},
                                           FormCase{2, true, false, false, false},
                                           FormCase{3, false, true, false, false}));

/// The figure's strokes with every point moved `off` canvas units across the way it goes.
std::vector<std::vector<glm::vec2>> Beside(const Figure& f, float off) {
    std::vector<std::vector<glm::vec2>> ways;
    for (const auto& stroke : f.strokes) {
        ways.emplace_back();
        for (size_t i = 0; i < stroke.size(); ++i) {
            const glm::vec2 along =
                glm::normalize(stroke[std::min(i + 1, stroke.size() - 1)] - stroke[i == 0 ? 0 : i - 1]);
            ways.back().push_back(stroke[i] + glm::vec2(-along.y, along.x) * off);
        }
    }
    return ways;
}

struct StarsCase {
    float off;  // how far beside the path the finger goes
    int stars;
    int levelAfter;  // after two clean finishes before: a third clean one raises the level
};

class TracingStarsTest : public TracingTest, public ::testing::WithParamInterface<StarsCase> {};

// At the top level the way is judged against the path: on it three stars, beside it (still near enough
// to reach each dot) one, a try that did not work. The stars are kept and shown on the finish.
TEST_P(TracingStarsTest, TheWayAgainstThePathEarnsTheStarsShownAndKept) {
    const StarsCase& c = GetParam();
    KeyValueStore::SetInt("Level_Trace", 3);
    Levels::Record("Trace", Levels::Outcome::Failed);
    Levels::Record("Trace", Levels::Outcome::Failed);
    TracingActivity* a = ctx.StartActivity<TracingActivity>("Activities/Trace_upper_A");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->level(), 3);
    for (const auto& way : Beside(Figure::Load("Content/Tracing/upper_A"), c.off))
        ctx.Drag(way, 0.05f * static_cast<float>(way.size()));
    ASSERT_TRUE(a->complete);
    EXPECT_EQ(a->stars(), c.stars);
    EXPECT_EQ(Levels::Stars("Trace_upper_A"), c.stars);
    ASSERT_TRUE(a->starsShown->activeSelf());
    Transform* row = a->starsShown->transform();
    ASSERT_EQ(row->childCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(row->GetChild(i)->GetComponent<Image>()->color() == Color::White(), i < c.stars) << i;
    // The third failed try in a row lowers the level; a clean finish breaks the run.
    EXPECT_EQ(Levels::Of("Trace"), c.levelAfter);
}

INSTANTIATE_TEST_SUITE_P(Ways, TracingStarsTest,
                         ::testing::Values(StarsCase{0, 3, 3}, StarsCase{12, 3, 3}, StarsCase{42, 1, 2}));

// What the level hears of a figure below the top: a clean finish, one after a wrong dot, or leaving it
// half traced.
TEST_F(TracingTest, AFinishCountsCleanOrWithMistakesAndLeavingHalfDoneFails) {
    const Figure f = Figure::Load("Content/Tracing/upper_A");
    auto start = [&] { return ctx.StartActivity<TracingActivity>("Activities/Trace_upper_A"); };

    Levels::Record("Trace", Levels::Outcome::Clean);
    Levels::Record("Trace", Levels::Outcome::Clean);
    TracingActivity* a = start();
    ctx.TouchDown(f.points[5]);  // a wrong dot first
    ctx.TouchUp(f.points[5]);
    EXPECT_EQ(a->mistakes, 1);
    TraceAll(ctx, f);
    ASSERT_TRUE(a->complete);
    EXPECT_EQ(Levels::Of("Trace"), 1) << "a finish after a mistake breaks the run";
    EXPECT_EQ(Levels::TakeRise(), "");
    // Back before the next button shows: left through the runner, no following figure.
    ctx.Click(a->gameObject()->name + "/BackBtn");

    for (int i = 0; i < 3; ++i) {
        a = start();
        TraceAll(ctx, f);
        ASSERT_TRUE(a->complete);
        ctx.Click(a->gameObject()->name + "/BackBtn");
    }
    EXPECT_EQ(Levels::Of("Trace"), 2) << "three clean finishes in a row";

    for (int i = 0; i < 3; ++i) {
        a = start();
        ASSERT_EQ(a->pointsParent->childCount() < static_cast<int>(f.points.size()), true);
        ctx.TouchDown(f.points[0]);
        ctx.TouchUp(f.points[0]);
        ctx.Click(a->gameObject()->name + "/BackBtn");
        ctx.Frames();
    }
    EXPECT_EQ(Levels::Of("Trace"), 1) << "three figures left half traced";
}

// The third clean figure in a row: the reward that follows celebrates the new level.
TEST_F(TracingTest, TheRewardAfterTheThirdCleanFigureCelebratesTheRise) {
    Levels::Record("Trace", Levels::Outcome::Clean);
    Levels::Record("Trace", Levels::Outcome::Clean);
    TracingActivity* a = ctx.StartActivity<TracingActivity>("Activities/Trace_upper_A");
    ASSERT_NE(a, nullptr);
    ctx.WaitSeconds(2.0f);
    ctx.audio().ClearPlayLog();
    TraceAll(ctx, Figure::Load("Content/Tracing/upper_A"));
    ASSERT_TRUE(a->complete);
    EXPECT_EQ(a->mistakes, 0);
    EXPECT_EQ(Levels::Of("Trace"), 2);
    ExpectLevelUpCelebrated(ctx, "Trace");
    EXPECT_EQ(Levels::TakeRise(), "") << "taken by the reward";
}

struct PenCase {
    int level;
    bool switchAccess;  // two switches: Return on the focused figure starts the pen, again stops it
};

class TracingPenTest : public TracingTest, public ::testing::WithParamInterface<PenCase> {};

// Without a pointer every level can be traced: Return held moves the pen along the path (or, under switch
// access, the figure pressed starts it), to the sticker; at the top level the pen stays on the path.
TEST_P(TracingPenTest, KeysAndSwitchesTraceEveryLevel) {
    const PenCase& c = GetParam();
    Levels::Hold("Trace", c.level);
    FocusNavigator& focus = ctx.host().ui().focus();
    if (c.switchAccess) focus.SetScan(FocusNavigator::Scan::TwoSwitches, 1);
    TracingActivity* a = ctx.StartActivity<TracingActivity>("Activities/Trace_upper_A");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->level(), c.level);
    const int stickers = ctx.Stickers();
    ScriptedInput& keys = ctx.host().input();
    if (c.switchAccess) {
        ASSERT_NE(a->finalLetter->gameObject()->GetComponent<FocusTarget>(), nullptr)
            << "the figure is scanned";
        ASSERT_TRUE(focus.Focus(a->finalLetter->gameObject()));
        ctx.Key("Return");
    } else {
        keys.KeyDown(KeyCode::Return);
        ctx.host().RunInput();
    }
    for (int i = 0; i < 60 && !a->complete; ++i)
        ctx.WaitSeconds(0.5f);
    if (!c.switchAccess) {
        keys.KeyUp(KeyCode::Return);
        ctx.host().RunInput();
    }
    ASSERT_TRUE(a->complete);
    EXPECT_EQ(a->stars(), c.level == 3 ? 3 : 0);
    ctx.WaitSeconds(1.5f);
    EXPECT_EQ(ctx.Stickers(), stickers + 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, TracingPenTest,
                         ::testing::Values(PenCase{2, false}, PenCase{3, false}, PenCase{2, true},
                                           PenCase{3, true}),
                         [](const auto& test) {
                             return "Level" + std::to_string(test.param.level) +
                                    (test.param.switchAccess ? "Switch" : "Keys");
                         });

}  // namespace
}  // namespace tamsolo::test

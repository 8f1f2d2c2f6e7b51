/*
 * Drives the letter-tracing activity through simulated fingers, keys and frames, and checks its
 * state, sounds, colours, stickers and saved values. A test usually starts an activity, loads the
 * same figure from its content folder and sends that figure's points as touches, so the figure and
 * the started activity must belong to the same letter. Progress is read from the index of the
 * point to reach, which moves on by one for a point taken and stays on the last point when the
 * figure completes. Many waits sit just before or just after one second, the delay between
 * completion and the reward popup, next button and praise. Sound counts are taken from a play log
 * that is cleared right before the action under test.
 */
#include <glm/geometric.hpp>
#include <numeric>

#include "activities/tracing/tracing_guide.h"
#include "core/activity_completion.h"
#include "platform/engine/time.h"
#include "platform/input/scripted_input.h"
#include "platform/ui/ui_system.h"
#include "tests/activities/sticker_flight.h"
#include "tests/activities/tracing/tracing_steps.h"

namespace tamsolo::test {
namespace {

// The colour of a point that has been taken. Tests compare it exactly, without a tolerance.
const Color kGreen(0, 1, 0, 1);

TEST_F(TracingTest, DraggingThroughTheStrokesTracesTheLetterAndRewardsIt) {
    // Ties this activity to a stored key before it starts; the check for 1 under that key further
    // down shows that completing the figure ticks it.
    ActivityCompletion::SetTickKey("Activities/Trace_upper_A", "tick_upper_A");
    ctx.audio().ClearPlayLog();
    TracingActivity* a = ctx.StartActivity<TracingActivity>("Activities/Trace_upper_A");
    ASSERT_NE(a, nullptr);
    const Figure f = Figure::Load("Content/Tracing/upper_A");
    const int n = static_cast<int>(f.points.size());
    ASSERT_EQ(a->pointsParent->childCount(), n);

    // First run: a background from the folder, and the title at once, on the voice channel.
    ASSERT_TRUE(a->bgImage->sprite());
    // Searching backwards from position 0 can match only at the start, so this is a "starts with"
    // test for the image folder.
    EXPECT_EQ(a->bgImage->sprite()->ResourcePath().rfind("Assets/Images/", 0), 0u);
    ASSERT_TRUE(a->titleSound);
    EXPECT_EQ(ctx.Plays(a->titleSound), 1);
    EXPECT_EQ(ctx.sound()->voiceoverAudio->clip(), a->titleSound);

    // Counts the points of the strokes dragged so far, which is also the index of the next point
    // to reach. With strokes of 5 and 4 points, the index is 5 after the first. After the second
    // the count is 9, equal to the number of points, so the check is skipped: the index stays at
    // 8.
    size_t done = 0;
    for (const auto& stroke : f.strokes) {
        // The drag lasts longer for a longer stroke, because at most one point is taken per frame
        // and a drag of fixed length could outrun a stroke with many points.
        ctx.Drag(stroke, 0.08f * static_cast<float>(stroke.size()));
        done += stroke.size();
        if (done < f.points.size()) {
            EXPECT_EQ(a->curIndex, static_cast<int>(done));
            EXPECT_EQ(Point(a, a->curIndex)->localScale(), glm::vec3(1.25f, 1.25f, 0));
        }
    }
    ASSERT_TRUE(a->complete);
    EXPECT_EQ(a->curIndex, n - 1);
    for (int i = 0; i < n - 1; ++i)
        EXPECT_EQ(PointColour(a, i), kGreen) << "point " << i;
    // Reaching the last point completes the figure: it grew when it became the one to reach, and is not
    // turned green.
    EXPECT_NE(PointColour(a, n - 1), kGreen);
    EXPECT_EQ(Point(a, n - 1)->localScale(), glm::vec3(1.25f, 1.25f, 0));

    int pops = 0;
    // The log holds each sound by its resource path, so the pops are picked out by path. Their
    // pitch varies, hence a range and not one value.
    for (const auto& r : ctx.audio().PlayLog()) {
        if (r.clip != ctx.sound()->popup->ResourcePath()) continue;
        ++pops;
        EXPECT_TRUE(r.oneShot);
        EXPECT_GE(r.pitch, 1.0f);
        EXPECT_LE(r.pitch, 1.5f);
    }
    // One pop for each point but the last, which plays the ding instead.
    EXPECT_EQ(pops, n - 1);
    EXPECT_EQ(ctx.Plays(ctx.sound()->ding), 1);
    const Color letter = a->finalLetter->color();
    EXPECT_NE(letter, Color::White());
    // This is a copy, so removing its last colour leaves the game's own list as it was.
    auto palette = Toolbox::GameplayScript()->randomColors;
    palette.pop_back();  // the runner never draws its last colour
    EXPECT_NE(std::find(palette.begin(), palette.end(), letter), palette.end());
    EXPECT_EQ(KeyValueStore::GetInt("tick_upper_A"), 1);

    // Within the second that follows: the sticker counted, but no reward popup, next button or praise.
    const int stickers = ctx.Stickers() - 1;
    // This wait and the 0.2 s one below enclose the one-second delay: nothing may show at 0.9 s,
    // everything must at about 1.1 s. The sticker is already counted at completion, so the same
    // total afterwards proves that the popup does not add a second one.
    ctx.WaitSeconds(0.9f - ctx.host().frameTime());  // 0.9 s after the finger left: the drag ran a frame more
    ctx.Expect("RewardEffect(Clone)", Gone);
    EXPECT_FALSE(a->nextBtn->activeSelf());
    EXPECT_FALSE(ctx.sound()->voiceoverAudio->isPlaying());
    ctx.WaitSeconds(0.2f);
    ctx.Expect("RewardEffect(Clone)", Exists);
    EXPECT_EQ(ctx.Stickers(), stickers + 1);
    EXPECT_TRUE(a->nextBtn->activeSelf());
    ASSERT_TRUE(ctx.sound()->voiceoverAudio->isPlaying());
    const auto& praise = ctx.sound()->genericSuccessSounds;
    EXPECT_NE(std::find(praise.begin(), praise.end(), ctx.sound()->voiceoverAudio->clip()), praise.end());

    // Touches after completion change nothing.
    ctx.audio().ClearPlayLog();
    // The first point would be a valid touch in a fresh figure, so silence here comes from the
    // completed state and not from a miss.
    ctx.TouchDown(f.points[0]);
    ctx.TouchUp(f.points[0]);
    EXPECT_EQ(ctx.Plays(ctx.sound()->popup) + ctx.Plays(ctx.sound()->ding), 0);
    EXPECT_EQ(ctx.Stickers(), stickers + 1);
}

// Without a pointer: Return held moves a pen along the path from the point reached, at a child's pace;
// letting go stops it; the focused button is not pressed meanwhile; the figure completes with its
// sticker as a finger's would.
TEST_F(TracingTest, HoldingReturnTracesAlongThePathAtAChildsPaceAndLettingGoStops) {
    TracingActivity* a = ctx.StartActivity<TracingActivity>("Activities/Trace_upper_A");
    ASSERT_NE(a, nullptr);
    const int n = a->pointsParent->childCount();
    const int stickers = ctx.Stickers();
    // Without a focused button the later check that Return pressed nothing would prove little.
    ctx.Key("Tab");  // the focus shows, on one of the screen's buttons
    ASSERT_NE(ctx.host().ui().focus().focused(), nullptr);
    ScriptedInput& keys = ctx.host().input();

    keys.KeyDown(KeyCode::Return);
    ctx.host().RunInput();
    ctx.WaitSeconds(1.0f);
    // Both bounds matter: above 1 shows that the pen goes on past the first point while the key is
    // held, and below the last index shows that it does not finish within a second.
    const int afterASecond = a->curIndex;
    EXPECT_GT(afterASecond, 1) << "the pen moves";
    EXPECT_LT(afterASecond, n - 1) << "at a child's pace, not at once";
    keys.KeyUp(KeyCode::Return);
    ctx.host().RunInput();
    ctx.WaitSeconds(1.0f);
    EXPECT_EQ(a->curIndex, afterASecond) << "letting go stops the pen";
    EXPECT_EQ(ctx.CountRoots(a->gameObject()->name), 1) << "Return traced, it did not press a button";

    keys.KeyDown(KeyCode::Return);
    ctx.host().RunInput();
    // Waits in steps of half a second, 60 at most, so a pen that gets stuck fails the assertion
    // below after 30 s instead of hanging the run.
    for (int i = 0; i < 60 && !a->complete; ++i)
        ctx.WaitSeconds(0.5f);
    keys.KeyUp(KeyCode::Return);
    ctx.host().RunInput();
    ASSERT_TRUE(a->complete);
    for (int i = 0; i < n - 1; ++i)
        EXPECT_EQ(PointColour(a, i), kGreen) << "point " << i;
    // Long enough to pass the one-second delay, so the total would also reveal a second sticker
    // granted with the popup.
    ctx.WaitSeconds(1.5f);
    EXPECT_EQ(ctx.Stickers(), stickers + 1);
}

TEST_F(TracingTest, TheGuideMarksThePointToReachAndPointsOnUntilTheFigureIsDone) {
    TracingActivity* a = ctx.StartActivity<TracingActivity>("Activities/Trace_upper_A");
    ASSERT_NE(a, nullptr);
    auto* guide = a->gameObject()->GetComponent<TracingGuide>();
    ASSERT_TRUE(guide && guide->hint && guide->arrow);
    const Figure f = Figure::Load("Content/Tracing/upper_A");
    // The first point looks like the one to reach before any touch.
    EXPECT_EQ(Point(a, 0)->localScale().x, 1.25f);

    // Checks the ring and the arrow for one point to reach. It reads the point after it as well,
    // so the index must not be the last one. A failed assertion in here leaves the lambda only;
    // the test itself goes on.
    auto expectGuideAt = [&](int index) {
        SCOPED_TRACE("point " + std::to_string(index));
        const glm::vec3 at = Point(a, index)->position();
        EXPECT_TRUE(guide->hint->activeInHierarchy());
        EXPECT_LT(glm::length(guide->hint->transform()->position() - at), 0.01f);
        ASSERT_TRUE(guide->arrow->activeInHierarchy());
        const glm::vec3 way = glm::normalize(Point(a, index + 1)->position() - at);
        const glm::vec3 arrowAt = guide->arrow->transform()->position();
        EXPECT_NEAR(glm::length(arrowAt - at), guide->arrowDistance, 0.01f);
        // The dot product of two unit vectors is the cosine of the angle between them, so 0.999
        // allows about 2.6 degrees. The first check is on where the arrow stands, the second on
        // which way it is turned.
        EXPECT_GT(glm::dot(glm::normalize(arrowAt - at), way), 0.999f);
        EXPECT_GT(glm::dot(guide->arrow->transform()->right(), way), 0.999f);
    };
    expectGuideAt(0);
    // The ring pulses.
    ctx.WaitSeconds(0.3f);
    EXPECT_GT(guide->hint->transform()->localScale().x, 1.05f);

    ctx.Drag(f.strokes[0], 1.0f);
    // The stroke's length is the index of the first point after it, so the guide must have moved
    // on to the start of the next stroke.
    expectGuideAt(static_cast<int>(f.strokes[0].size()));

    TraceAll(ctx, f);
    EXPECT_TRUE(a->complete);
    EXPECT_FALSE(guide->hint->activeSelf());
    EXPECT_FALSE(guide->arrow->activeSelf());
    // The dots go, so that the coloured figure shows.
    EXPECT_FALSE(a->pointsParent->gameObject()->activeSelf());
}

struct ReachCase {
    glm::ivec2 screen;
    // Added to the x of the figure's first point, in the figure's own units and not in pixels of
    // the screen, which is why both screen sizes use the same numbers.
    float distance;
    bool reached;
    friend void PrintTo(const ReachCase& c, std::ostream* os) {
        *os << c.screen.x << "x" << c.screen.y << " at " << c.distance;
    }
};

class TracingReachTest : public TracingTest, public ::testing::WithParamInterface<ReachCase> {
protected:
    // The screen size has to reach the fixture's constructor, before an activity is started; the
    // test framework makes the parameter available by then.
    TracingReachTest() : TracingTest(GetParam().screen) {}
};

// The offset runs along x alone, so it is the exact distance to the point. The cases sit on both
// sides of the limit: 49.9 takes the point and moves the index to 1, while 50.0 leaves it at 0.
TEST_P(TracingReachTest, ATouchCountsOnlyStrictlyWithinFiftyCanvasUnits) {
    TracingActivity* a = ctx.StartActivity<TracingActivity>("Activities/Trace_upper_A");
    ASSERT_NE(a, nullptr);
    const Figure f = Figure::Load("Content/Tracing/upper_A");
    ctx.TouchDown(f.points[0] + glm::vec2(GetParam().distance, 0));
    EXPECT_EQ(a->curIndex, GetParam().reached ? 1 : 0);
    EXPECT_EQ(PointColour(a, 0) == kGreen, GetParam().reached);
}

INSTANTIATE_TEST_SUITE_P(Screens, TracingReachTest,
                         ::testing::Values(ReachCase{{1920, 1080}, 50.0f, false},
                                           ReachCase{{1920, 1080}, 49.9f, true},
                                           // Half the pixels: the reach is the same part of the figure.
                                           ReachCase{{960, 540}, 50.0f, false},
                                           ReachCase{{960, 540}, 49.9f, true}));

TEST_F(TracingTest, PointsAreTakenInOrderOnePerFrameByTheFirstFingerOnly) {
    TracingActivity* a = ctx.StartActivity<TracingActivity>("Activities/Trace_upper_A");
    ASSERT_NE(a, nullptr);
    const Figure f = Figure::Load("Content/Tracing/upper_A");
    const Color before = PointColour(a, 2);
    ctx.audio().ClearPlayLog();

    // A later point first: nothing.
    ctx.TouchDown(f.points[2]);
    ctx.TouchUp(f.points[2]);
    EXPECT_EQ(a->curIndex, 0);
    EXPECT_EQ(PointColour(a, 2), before);
    EXPECT_EQ(ctx.Plays(ctx.sound()->popup), 0);

    // A second finger on the point, the first one elsewhere: nothing.
    ctx.TouchDown({300, 600}, 0);
    ctx.TouchDown(f.points[0], 1);
    // Several frames pass so that a touch taken late would show up too.
    ctx.Frames(3);
    EXPECT_EQ(a->curIndex, 0);
    ctx.TouchUp(f.points[0], 1);
    ctx.TouchUp({300, 600}, 0);

    // A finger resting between two points within reach of both takes them on two frames.
    const glm::vec2 between = (f.points[0] + f.points[1]) * 0.5f;
    // Guards the premise of this step. The midpoint is half the gap from either point, so with a
    // reach of 50 the two points must be less than 100 apart.
    ASSERT_LT(glm::length(f.points[1] - between), TracingActivity::kReachDistance);
    ctx.TouchDown(between);
    EXPECT_EQ(a->curIndex, 1);
    ctx.Frames();
    EXPECT_EQ(a->curIndex, 2);
    // The finger still rests there, but the third point is out of its reach, so more frames must
    // not move the index.
    ctx.Frames(5);
    EXPECT_EQ(a->curIndex, 2);
    ctx.TouchUp(between);

    // Lifting keeps the progress: the next touch goes on from there.
    ctx.TouchDown(f.points[2]);
    ctx.TouchUp(f.points[2]);
    EXPECT_EQ(a->curIndex, 3);
    // Points 0, 1 and 2 popped once each; the early touch and the second finger added nothing to
    // the log.
    EXPECT_EQ(ctx.Plays(ctx.sound()->popup), 3);
}

TEST_F(TracingTest, AFigureOfOnePointCompletesAtTheFirstTouchWithoutAPop) {
    TracingActivity* a = ctx.StartActivity<TracingActivity>("Activities/Trace_upper_A");
    ASSERT_NE(a, nullptr);
    Transform* points = a->pointsParent.get();
    // Detaches points from the end, so that point 0 is the one left. The loop relies on the child
    // count dropping as soon as a point loses its parent.
    while (points->childCount() > 1)
        points->GetChild(points->childCount() - 1)->gameObject()->SetParent(nullptr);
    ctx.Frames();
    ctx.audio().ClearPlayLog();
    const Figure f = Figure::Load("Content/Tracing/upper_A");
    ctx.TouchDown(f.points[0]);
    EXPECT_TRUE(a->complete);
    // With one point the first index is also the last, so the touch goes straight to completion: a
    // ding, no pop and no green.
    EXPECT_EQ(a->curIndex, 0);
    EXPECT_NE(PointColour(a, 0), kGreen);
    EXPECT_EQ(ctx.Plays(ctx.sound()->popup), 0);
    EXPECT_EQ(ctx.Plays(ctx.sound()->ding), 1);
    EXPECT_NE(a->finalLetter->color(), Color::White());
}

TEST_F(TracingTest, BackInTheSecondAfterCompletionLeavesKeepingTheStickerAndNoPopupOrPraiseFollows) {
    TracingActivity* a = ctx.StartActivity<TracingActivity>("Activities/Trace_upper_A");
    ASSERT_NE(a, nullptr);
    const int stickers = ctx.Stickers() + 1;  // the traced figure's, granted when it is done
    TraceAll(ctx, Figure::Load("Content/Tracing/upper_A"));
    ASSERT_TRUE(a->complete);
    // Read after the activity has started, so a chained activity starting on the way out would
    // raise it.
    const int starts = Toolbox::DB()->prefs.ActivityStartVal();
    ctx.sound()->PlayVoiceover(ctx.sound()->introCallout);  // something speaking when back is pressed
    ctx.audio().ClearPlayLog();
    ctx.Click("Trace_upper_A(Clone)/BackBtn");
    ctx.Expect("Trace_upper_A(Clone)", Gone);
    ctx.Expect("Trace_upper_B(Clone)", Gone);
    EXPECT_EQ(ctx.Plays(ctx.sound()->buttonPressYes), 1);
    EXPECT_FALSE(ctx.sound()->voiceoverAudio->isPlaying());
    // Well past the one-second delay, so a reward still scheduled by the closed activity would
    // have appeared by now.
    ctx.WaitSeconds(2.0f);
    ctx.Expect("RewardEffect(Clone)", Gone);
    EXPECT_EQ(ctx.Stickers(), stickers);
    const auto saved = ctx.SavedRecord().rewardVal;
    ASSERT_TRUE(saved);
    // The saved value is a list of numbers whose sum is the sticker total, so the sum is compared
    // and not a single entry.
    EXPECT_EQ(std::accumulate(saved->begin(), saved->end(), 0), stickers) << "the file holds it too";
    EXPECT_FALSE(ctx.sound()->voiceoverAudio->isPlaying());
    EXPECT_EQ(Toolbox::DB()->prefs.ActivityStartVal(), starts);
}

// The parameter is the name of the button that leaves. Both must behave alike once the success has
// been shown, unlike back pressed during the second before it.
class LeaveAfterSuccessTest : public TracingTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LeaveAfterSuccessTest, OnceTheNextButtonShowsLeavingStartsTheChainedActivity) {
    TracingActivity* a = ctx.StartActivity<TracingActivity>("Activities/Trace_upper_A");
    ASSERT_NE(a, nullptr);
    TraceAll(ctx, Figure::Load("Content/Tracing/upper_A"));
    ctx.WaitSeconds(1.1f);
    ASSERT_TRUE(a->nextBtn->activeSelf());
    ASSERT_TRUE(ctx.sound()->voiceoverAudio->isPlaying());
    const int starts = Toolbox::DB()->prefs.ActivityStartVal();
    ctx.Click(std::string("Trace_upper_A(Clone)/") + GetParam());
    // The next one is spawned in the frame the current one goes.
    ctx.Expect("Trace_upper_A(Clone)", Gone);
    GameObject* next = ctx.Find("Trace_upper_B(Clone)");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetComponent<TracingActivity>()->templatePath, "Activities/Trace_upper_B");
    EXPECT_EQ(Toolbox::DB()->prefs.ActivityStartVal(), starts + 1);
    // The praise is cut off; the voice says the next one's title.
    EXPECT_EQ(ctx.sound()->voiceoverAudio->clip(), next->GetComponent<TracingActivity>()->titleSound);
}

INSTANTIATE_TEST_SUITE_P(Buttons, LeaveAfterSuccessTest, ::testing::Values("NextBtn", "BackBtn"));

TEST_F(TracingTest, TheLastOfASeriesClosesWithoutStartingAnother) {
    TracingActivity* a = ctx.StartActivity<TracingActivity>("Activities/Trace_upper_Z");
    ASSERT_NE(a, nullptr);
    TraceAll(ctx, Figure::Load("Content/Tracing/upper_Z"));
    ctx.WaitSeconds(1.1f);
    const int starts = Toolbox::DB()->prefs.ActivityStartVal();
    ctx.Click("Trace_upper_Z(Clone)/NextBtn");
    ctx.Expect("Trace_upper_Z(Clone)", Gone);
    // Looks at the start of each root's name, so a tracing activity for any letter would be
    // noticed, not just one expected successor.
    for (const auto& o : ctx.world().activeScene().roots())
        EXPECT_EQ(o->name.rfind("Trace_", 0), std::string::npos) << o->name;
    EXPECT_EQ(Toolbox::DB()->prefs.ActivityStartVal(), starts);
}

TEST_F(TracingTest, APausedGameHoldsTheRewardTheNextButtonAndThePraise) {
    TracingActivity* a = ctx.StartActivity<TracingActivity>("Activities/Trace_upper_A");
    ASSERT_NE(a, nullptr);
    TraceAll(ctx, Figure::Load("Content/Tracing/upper_A"));
    // Half a second of the delay passes before the pause, and the 3 s at time scale 0 add nothing.
    // After that 0.4 s make 0.9 s in all, still too early, and 0.2 s more make 1.1 s, when the
    // reward is due.
    ctx.WaitSeconds(0.5f);
    Time::SetTimeScale(0);
    ctx.WaitSeconds(3.0f);
    ctx.Expect("RewardEffect(Clone)", Gone);
    EXPECT_FALSE(a->nextBtn->activeSelf());
    EXPECT_FALSE(ctx.sound()->voiceoverAudio->isPlaying());
    Time::SetTimeScale(1);
    ctx.WaitSeconds(0.4f);
    ctx.Expect("RewardEffect(Clone)", Gone);
    ctx.WaitSeconds(0.2f);
    ctx.Expect("RewardEffect(Clone)", Exists);
    EXPECT_TRUE(a->nextBtn->activeSelf());
    EXPECT_TRUE(ctx.sound()->voiceoverAudio->isPlaying());
}

TEST_F(TracingTest, ATouchOnAWrongPointWobblesTheRingWithASoftSoundAndTheTracingTakesNoNotice) {
    TracingActivity* a = ctx.StartActivity<TracingActivity>("Activities/Trace_upper_E");
    ASSERT_NE(a, nullptr);
    auto* guide = a->gameObject()->GetComponent<TracingGuide>();
    ASSERT_TRUE(guide && guide->wrongSound);
    const Figure f = Figure::Load("Content/Tracing/upper_E");
    GameObject* ring = guide->hint.get();
    ctx.Frames();
    const float home = ring->transform()->position().x;
    ctx.audio().ClearPlayLog();

    ctx.TouchDown(f.points[5]);  // further down the first stroke, well out of reach of point 0
    float away = 0;
    // The condition returns false each time, so the wait runs for the whole wobble and records the
    // ring's greatest sideways distance from its place.
    ctx.WaitUntil(
        [&] {
            away = std::max(away, std::abs(ring->transform()->position().x - home));
            return false;
        },
        guide->wobbleSeconds);
    ctx.TouchUp(f.points[5]);
    EXPECT_EQ(ctx.Plays(guide->wrongSound), 1);
    EXPECT_GT(away, 4.0f);
    EXPECT_EQ(a->curIndex, 0);
    EXPECT_EQ(PointColour(a, 5), PointColour(a, 6));  // nothing turned green
    ctx.WaitSeconds(0.2f);
    EXPECT_NEAR(ring->transform()->position().x, home, 0.5f);  // back in place

    // The right point, and going on from the point just reached, are no mistakes.
    ctx.TouchDown(f.points[0]);
    ctx.TouchUp(f.points[0]);
    EXPECT_EQ(a->curIndex, 1);
    ctx.TouchDown(f.points[0]);
    ctx.TouchUp(f.points[0]);
    // The log was not cleared since the wrong touch, so a count of 1 means that neither touch on
    // point 0 added a sound, not even the second, when point 1 was already the one to reach.
    EXPECT_EQ(ctx.Plays(guide->wrongSound), 1);
}

TEST_F(TracingTest, TheStickerFliesFromTheFinishedLetterToItsCounter) {
    TracingActivity* a = ctx.StartActivity<TracingActivity>("Activities/Trace_lower_e");
    ASSERT_NE(a, nullptr);
    TraceAll(ctx, Figure::Load("Content/Tracing/lower_e"));
    ASSERT_TRUE(a->complete);
    // The popup comes about a second after completion, so 1.5 s leaves some slack. The sticker may
    // start over the letter here, as the stricter placement is not asked for.
    ExpectStickerFliesFrom(ctx, *a->finalLetter->gameObject(), 1.5f);
}

}  // namespace
}  // namespace tamsolo::test

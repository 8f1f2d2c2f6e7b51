/*
 * Checks the popup that keeps a child out by asking a written question whose answer is set on a
 * slider with four stops. The fixture opens a gate before each test with an action that counts its
 * runs, so a pass shows as one run and a closed popup, and a refusal as no run. The gate counts
 * wrong answers itself: the first keeps it open with a new question, the second closes it. The
 * last tests need no fixture: one checks the number words in both directions, the other plays
 * random gestures against one gate after another and bounds the passes.
 */
#include <random>
#include <set>

#include "menu_steps.h"
#include "menus/parent_check_listner.h"
#include "platform/ui/slider.h"

namespace tamsolo::test {
namespace {

class ParentGateTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        StartMain(ctx);
        Open();
    }
    // Also called by a test that closes the gate and wants the next one, so it replaces the
    // pointer. The log is cleared last, so that a later log check sees only what happened after
    // the gate was up.
    void Open() {
        gate = Toolbox::GameManager()->InstantiatePopup_ParentCheck([this] { ++runs; });
        ctx.Frames();
        ASSERT_NE(gate, nullptr);
        ctx.log().Clear();
    }
    // Looked up through the pointer of the last opening, which is not reset when the gate closes,
    // so call it only while the popup exists.
    ParentCheckListner* Listner() { return gate->GetComponent<ParentCheckListner>(); }
    std::string Question() { return Label(ctx, "ParentCheck(Clone)/Panel/Question"); }
    GameObject* gate = nullptr;
    int runs = 0;
};

TEST_F(ParentGateTest, AGrownUpWhoReadsTheQuestionAndSlidesToItsAnswerPasses) {
    const int answer = ReadGateQuestion(Question());
    EXPECT_EQ(answer, Listner()->answer());
    PassGate(ctx);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(ctx.log().Contains("AnalyticEvent_Design = (ParentAutentication._Swipe_Success!)"));
    EXPECT_EQ(ctx.CountRoots("ParentCheck(Clone)"), 0);
}

TEST_F(ParentGateTest, TwoWrongAnswersCloseTheGateWithoutTheAction) {
    MissGate(ctx);
    ASSERT_EQ(ctx.CountRoots("ParentCheck(Clone)"), 1);
    EXPECT_EQ(Listner()->wrongAnswers(), 1);
    ctx.Expect("ParentCheck(Clone)/Panel/Again", Active);
    EXPECT_EQ(Listner()->swipe->value(), 0);          // the handle is back at its start for the new question
    for (const Ref<Text>& stop : Listner()->stopTxt)  // and no stop stands out any more
        EXPECT_EQ(stop->color(), Listner()->stopTxt[0]->color());
    MissGate(ctx);
    EXPECT_EQ(ctx.CountRoots("ParentCheck(Clone)"), 0);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(ctx.log().Contains("ParentCheck: closed after two wrong answers"));
    EXPECT_TRUE(ctx.log().Contains("AnalyticEvent_Design = (ParentAutentication_Clsoed!)"));
    EXPECT_FALSE(ctx.log().Contains("Swipe_Success"));
}

TEST_F(ParentGateTest, AWrongAnswerThenTheRightOnePasses) {
    MissGate(ctx);
    PassGate(ctx);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ctx.CountRoots("ParentCheck(Clone)"), 0);
}

struct NoPassCase {
    const char* name;
    std::vector<float> track;  ///< points of the drag, as fractions of the handle's travel; one: a tap
    int wrongAnswers;
};

class ParentGateNoPassTest : public ParentGateTest, public ::testing::WithParamInterface<NoPassCase> {};

// What a child does by chance: slide the arrow all the way, tap the track, nudge the handle.
TEST_P(ParentGateNoPassTest, IsNoPass) {
    const NoPassCase& c = GetParam();
    std::vector<glm::vec2> points;
    for (float f : c.track)
        points.push_back(GateTrackPoint(ctx, f));
    if (points.size() == 1)
        ctx.Tap(points[0]);
    else
        ctx.Drag(points, 0.4f);
    EXPECT_EQ(runs, 0);
    // Zero means the gesture was not taken as an answer at all, one that it was judged and found
    // wrong. The gate stays open in both cases, since it takes a second wrong answer to close it.
    EXPECT_EQ(Listner()->wrongAnswers(), c.wrongAnswers);
    EXPECT_EQ(ctx.CountRoots("ParentCheck(Clone)"), 1);
}

// The full swipe ends at 1.05, past the end of the travel, and costs one wrong answer; the nudge
// covers 0.03 of it and costs none.
INSTANTIATE_TEST_SUITE_P(Gestures, ParentGateNoPassTest,
                         ::testing::Values(NoPassCase{"FullSwipe", {0, 0.5f, 1.05f}, 1},
                                           NoPassCase{"TapOnTheTrackEnd", {1.0f}, 0},
                                           NoPassCase{"Nudge", {0, 0.03f}, 0},
                                           NoPassCase{"BetweenTwoStops", {0, 0.25f}, 1}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ParentGateTest, EachOpeningAsksANewWrittenQuestionWithItsAnswerOnOneStop) {
    std::set<std::string> questions;
    bool sums = false, numbers = false;
    // Twelve questions are read; the first gate comes from SetUp, the others from the call at the
    // end of each round. At least ten must differ, which leaves room for two chance repeats.
    for (int opening = 0; opening < 12; ++opening) {
        const std::string q = Question();
        questions.insert(q);
        (q.find(" plus ") != std::string::npos ? sums : numbers) = true;
        const int answer = ReadGateQuestion(q);
        int carrying = 0;
        for (int i = 0; i < 4; ++i) {
            // A sum's own numbers are on no stop.
            const std::string stop = Label(ctx, "ParentCheck(Clone)/Panel/Stops/Stop" + std::to_string(i));
            if (q.find(" plus ") != std::string::npos) {
                // The spaces and the full stop make this a search for whole numbers: "six" is not
                // found in "sixteen", nor "one" in "twenty-one".
                const std::string words = " " + ParentCheckListner::NumberWords(std::stoi(stop));
                EXPECT_TRUE(q.find(words + " ") == std::string::npos &&
                            q.find(words + ".") == std::string::npos)
                    << q << " has " << stop << " on a stop";
            }
            carrying += stop == std::to_string(answer);
        }
        EXPECT_EQ(carrying, 1) << q;
        ctx.Click("ParentCheck(Clone)/Panel/Close");
        // Cleared after the close and before the opening, so that the log holds only sounds of the
        // new gate.
        ctx.audio().ClearPlayLog();
        Open();
        // The question is read, never said: the gate says only its call for a grown-up.
        for (const auto& play : ctx.audio().PlayLog())
            EXPECT_TRUE(play.clip == "Audio/Voice/Popups/ask_a_grown_up_to_help" ||
                        play.clip.rfind("Audio/Sfx/", 0) == 0)
                << play.clip;
    }
    EXPECT_GE(questions.size(), 10u);
    EXPECT_TRUE(sums && numbers);
}

TEST(ParentGateWordsTest, NumbersAreWrittenAsAGrownUpReadsThem) {
    const std::vector<std::pair<int, std::string>> cases{
        {0, "zero"},        {7, "seven"},       {13, "thirteen"},   {20, "twenty"},
        {21, "twenty-one"}, {49, "forty-nine"}, {99, "ninety-nine"}};
    for (const auto& [n, words] : cases) {
        EXPECT_EQ(ParentCheckListner::NumberWords(n), words);
        EXPECT_EQ(WordNumber(words), n);
    }
}

// A child's random tapping and sliding: 10,000 gestures anywhere on the screen (taps, drags, scribbles,
// from a fixed seed), a new gate whenever one closes or passes. It may pass at most once in a thousand.
TEST(ParentGateMonkeyTest, TenThousandRandomGesturesPassAtMostOnceInAThousand) {
    AppContext ctx(
        {.prefix = "tamsolo-menus", .screen = {480, 270}, .frameTime = 0.05f, .recordLinks = true});
    StartAtConsent(ctx);
    StartMain(ctx);
    int passes = 0, openings = 0;
    auto open = [&] {
        ++openings;
        Toolbox::GameManager()->InstantiatePopup_ParentCheck([&] { ++passes; });
        ctx.Frames();
    };
    open();
    std::mt19937 random(20270103);
    std::uniform_real_distribution<float> x(0, 1920), y(0, 1080), u(0, 1);
    constexpr int kGestures = 10000;
    for (int g = 0; g < kGestures; ++g) {
        const float kind = u(random);
        if (kind < 0.3f) {
            ctx.Tap({x(random), y(random)});
        } else {
            // About three in ten gestures are taps, the next 45 in a hundred are drags between two
            // points, the rest are scribbles of three to six points: a draw of 0.6 gives 3 + 2 =
            // 5.
            const int count = kind < 0.75f ? 2 : 3 + static_cast<int>(u(random) * 4);
            std::vector<glm::vec2> points;
            for (int i = 0; i < count; ++i)
                points.push_back({x(random), y(random)});
            ctx.Drag(points, 0.1f + u(random) * (count == 2 ? 0.6f : 1.2f));
        }
        if (ctx.CountRoots("ParentCheck(Clone)") == 0) open();
    }
    const double perGesture = static_cast<double>(passes) / kGestures;
    const double perOpening = static_cast<double>(passes) / openings;
    std::printf("parental gate monkey: %d passes in %d gestures (%.4f %%), %d openings (%.2f %% of them)\n",
                passes, kGestures, 100 * perGesture, openings, 100 * perOpening);
    // Kept in whole numbers: ten passes give 10,000 and are still allowed, eleven give 11,000 and
    // fail.
    EXPECT_LE(passes * 1000, kGestures);
}

}  // namespace
}  // namespace tamsolo::test

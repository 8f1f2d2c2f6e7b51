#include "activities/idle_reprompt.h"
#include "activity_steps.h"
#include "platform/engine/time.h"

namespace tamsolo::test {
namespace {

struct RepromptCase {
    const char* name;
    const char* activity;
    const char* hint;      ///< what pulses at a prompt
    float hintScaleAbove;  ///< a scale the hint reaches only when nudged
};

class IdleRepromptTest : public ActivityTest, public ::testing::WithParamInterface<RepromptCase> {
protected:
    // A minute and more of frames, none of them looked at: the tracing's guide redraws every one of them.
    IdleRepromptTest() : ActivityTest({480, 270}) {}
    bool Speaking() { return ctx.sound()->voiceoverAudio && ctx.sound()->voiceoverAudio->isPlaying(); }
    void WaitForQuiet() {
        ASSERT_TRUE(ctx.WaitUntil([&] { return !Speaking(); }, 10));
    }
    /// Past the spoken title, which comes a moment after the start, then a touch where nothing is: the
    /// idle clock starts from there.
    void WaitForTitleAndTouch() {
        ctx.engine().Advance(2);
        WaitForQuiet();
        Touch();
    }
    void Touch() { ctx.host().Tap({960, 1070}); }
    /// The largest scale the hint reaches within `seconds`.
    float HintPeak(GameObject* hint, float seconds) {
        float peak = 0;
        ctx.WaitUntil(
            [&] {
                peak = std::max(peak, hint->transform()->localScale().x);
                return false;
            },
            seconds);
        return peak;
    }
};

TEST_P(IdleRepromptTest, TenQuietSecondsBringTheInstructionAndAPulseTwiceThenATouchStartsOver) {
    const RepromptCase& c = GetParam();
    GameObject* activity = ctx.StartActivity(c.activity);
    ASSERT_NE(activity, nullptr);
    auto* reprompt = activity->GetComponent<IdleReprompt>();
    ASSERT_NE(reprompt, nullptr);
    ASSERT_NE(reprompt->instruction, nullptr);
    GameObject* hint = ctx.Find(std::string(activity->name) + "/" + c.hint);
    ASSERT_NE(hint, nullptr);
    WaitForTitleAndTouch();
    ctx.audio().ClearPlayLog();

    for (int prompt = 1; prompt <= 2; ++prompt) {
        SCOPED_TRACE("prompt " + std::to_string(prompt));
        ctx.engine().Advance(9.5f);
        EXPECT_EQ(ctx.Plays(reprompt->instruction), prompt - 1);
        ASSERT_TRUE(ctx.WaitUntil([&] { return ctx.Plays(reprompt->instruction) == prompt; }, 1.0f));
        EXPECT_GT(HintPeak(hint, 0.5f), c.hintScaleAbove);
        WaitForQuiet();
    }
    // Then quiet, however long the child waits.
    ctx.engine().Advance(40);
    EXPECT_EQ(ctx.Plays(reprompt->instruction), 2);

    // A touch anywhere starts the count over: ten more quiet seconds, and it is said once more.
    Touch();
    const int before = ctx.Plays(reprompt->instruction);
    ctx.engine().Advance(9.5f);
    EXPECT_EQ(ctx.Plays(reprompt->instruction), before);
    EXPECT_TRUE(ctx.WaitUntil([&] { return ctx.Plays(reprompt->instruction) == before + 1; }, 1.0f));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, IdleRepromptTest,
    ::testing::Values(RepromptCase{"Tracing", "Activities/Trace_lower_e", "Hint", 1.3f},
                      RepromptCase{"Quiz", "Activities/Missing_letters", "TitleBtn", 1.1f},
                      RepromptCase{"Colouring", "Activities/Colour_fish", "TitleBtn", 1.1f}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ActivityTest, NoRepromptOnceTheActivityIsDoneNorWhileThePauseHoldsTime) {
    GameObject* activity = ctx.StartActivity("Activities/Missing_letters");
    ASSERT_NE(activity, nullptr);
    auto* reprompt = activity->GetComponent<IdleReprompt>();
    ASSERT_NE(reprompt, nullptr);
    ctx.WaitUntil([&] { return !ctx.sound()->voiceoverAudio->isPlaying(); }, 10);
    ctx.audio().ClearPlayLog();

    Time::SetTimeScale(0);  // what the pause menu does
    ctx.engine().Advance(30);
    EXPECT_EQ(ctx.Plays(reprompt->instruction), 0);
    Time::SetTimeScale(1);

    ctx.Find("Missing_letters(Clone)/NextBtn")->SetActive(true);  // as after the right answer
    ctx.engine().Advance(30);
    EXPECT_EQ(ctx.Plays(reprompt->instruction), 0);
}

}  // namespace
}  // namespace tamsolo::test

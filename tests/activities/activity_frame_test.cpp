/*
 * Exercises the shared ActivityFrame helpers on bare objects in the booted app, without starting
 * an activity. One test samples the scale of the press pulse at chosen moments; the other runs
 * delayed steps as coroutines on a component and watches a stopped clock and a destroyed owner act
 * on them. Time moves through engine Advance, so the expectations hang on the order of the Advance
 * and SetTimeScale calls.
 */
#include "activities/activity_frame.h"
#include "platform/engine/time.h"
#include "platform/ui/button.h"
#include "tests/activities/activity_steps.h"

namespace tamsolo::test {
namespace {

// The frame pieces the other activities use, on a plain screen object.
TEST_F(ActivityTest, ThePressPulseGoesToOnePointTwoAndBackAndAPressRestartsIt) {
    GameObject* picture = ctx.world().CreateObject("Picture");
    ActivityFrame::Tween(picture, 1.0f);
    ctx.engine().Advance(1.0f);
    EXPECT_NEAR(picture->transform()->localScale().x, 1.2f, 0.01f);
    ctx.engine().Advance(0.5f);
    const float halfway = picture->transform()->localScale().x;
    EXPECT_GT(halfway, 1.0f);
    EXPECT_LT(halfway, 1.2f);
    // A new press starts over from 1.
    ActivityFrame::Tween(picture, 1.0f);
    EXPECT_EQ(picture->transform()->localScale(), glm::vec3(1));
    // The 1.0f given to Tween times one leg, so out and back take 2 seconds; 2.2 leaves a margin.
    ctx.engine().Advance(2.2f);
    EXPECT_EQ(picture->transform()->localScale(), glm::vec3(1));
}

TEST_F(ActivityTest, DelayedStepsWaitInGameTimeAndDieWithTheirOwner) {
    GameObject* screen = ctx.world().CreateObject("Screen");
    auto* owner = screen->AddComponent<Button>();  // any component can own the routines
    GameObject* other = ctx.world().CreateObject("Other");
    auto* button = other->AddComponent<Button>();
    // Disabled first, so that the routine alone can account for the enabled button below.
    button->SetInteractable(false);
    owner->StartCoroutine(ActivityFrame::EnableButtonAfterDelay(Ref<Button>(button), 1.0f));
    ActivityFrame::PlayTitleSound(*owner, ctx.sound()->introCallout, 1.0f);
    ctx.engine().Advance(0.5f);
    Time::SetTimeScale(0);
    // Game time stands at 0.5 of the 1 second delay and these 2 seconds add nothing; the later 0.6
    // brings it to 1.1.
    ctx.engine().Advance(2.0f);
    EXPECT_FALSE(button->interactable());
    EXPECT_FALSE(ctx.sound()->voiceoverAudio->isPlaying());
    Time::SetTimeScale(1);
    ctx.engine().Advance(0.6f);
    EXPECT_TRUE(button->interactable());
    EXPECT_TRUE(ctx.sound()->voiceoverAudio->isPlaying());

    // Destroying the owner cancels what it still had pending.
    ctx.sound()->StopVoiceover();
    ActivityFrame::PlaySuccessSound(*owner, nullptr, 1.0f);
    Destroy(screen);
    ctx.engine().Advance(1.5f);
    EXPECT_FALSE(ctx.sound()->voiceoverAudio->isPlaying());
}

}  // namespace
}  // namespace tamsolo::test

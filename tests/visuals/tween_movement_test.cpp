/*
 * Checks the tweened movements by recording positions frame by frame. Speed is the share of the
 * remaining way covered in a frame, so with speed 1 a leg takes a single frame and the expected
 * positions become short lists of whole numbers. The tests tell apart how a target is given, as an
 * offset, an absolute point or another object's transform, and what ends the movement: arrival, a
 * number of legs, or nothing.
 */
#include <gmock/gmock.h>

#include "visuals/tween_movement.h"
#include "visuals/tween_movement_inspector_button.h"
#include "visuals/tween_movement_to_transform.h"
#include "visuals/tween_movement_with_intervals.h"
#include "visuals_fixture.h"

namespace tamsolo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;

TEST_F(VisualsTest, LoopingMovementLingersOneFrameAtTheFarEndThenAlternates) {
    GameObject* o = Object("Cloud");
    auto* move = o->AddComponent<TweenMovement>();
    move->state = TweenMovement::State::LOOP;
    move->targetPos = {1, 0, 0};  // an offset from the start
    move->speed = 1;              // every step lands on its target
    // Movement begins by itself after a delay, so the test waits for the flag; otherwise the
    // recorded list would start with an unknown number of idle frames.
    ASSERT_TRUE(ctx->engine().AdvanceUntil([&] { return move->enableMovement; }, 1));
    EXPECT_THAT(TrackX(o, 6), ElementsAre(1, 1, 0, 1, 0, 1));
}

struct ReachCase {
    const char* name;
    float speed;
    glm::vec3 offset;
    glm::vec3 after;  // where it is after 300 frames
    bool stillMoving;
};

TEST_F(VisualsTest, ReachPointStopsOnExactArrivalOnly) {
    // The share covered in a frame is limited to 0 to 1, so speed 5 acts like 1 and −1 like 0.
    // Only x and y are moved, but arrival compares z as well: with a z offset of 3 the object
    // comes to rest at (2, 1, 0) and the flag stays set.
    const ReachCase cases[] = {
        {"eases in and stops", 0.05f, {2, 1, 0}, {2, 1, 0}, false},
        {"a target off the plane is never reached", 0.05f, {2, 1, 3}, {2, 1, 0}, true},
        {"speed above 1 lands in one frame", 5, {2, 1, 0}, {2, 1, 0}, false},
        {"speed 0 stays", 0, {2, 1, 0}, {0, 0, 0}, true},
        {"negative speed stays", -1, {2, 1, 0}, {0, 0, 0}, true},
    };
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = Object("Mover");
        auto* move = o->AddComponent<TweenMovement>();
        move->speed = c.speed;
        move->targetPos = c.offset;
        Step(300);
        const glm::vec3 p = o->transform()->position();
        EXPECT_NEAR(p.x, c.after.x, 1e-4f);
        EXPECT_NEAR(p.y, c.after.y, 1e-4f);
        EXPECT_NEAR(p.z, c.after.z, 1e-4f);
        EXPECT_EQ(move->enableMovement, c.stillMoving);
        Destroy(o);
    }
}

struct CycleCase {
    int cycle;
    float endX;  // where it stops: 0 at the far end (0, 1, 0), 1 back at the start (1, 0, 0)
};

TEST_F(VisualsTest, InspectorLoopTravelsAtLeastOneLegThenStops) {
    // The number of legs is the cycle count but at least one. An odd number ends at the far end
    // and an even one back at the start, so 0, 1 and 3 give x = 0 and 2 gives x = 1.
    for (CycleCase c : {CycleCase{0, 0}, CycleCase{1, 0}, CycleCase{2, 1}, CycleCase{3, 0}}) {
        SCOPED_TRACE(c.cycle);
        GameObject* o = Object("Swing", {1, 0, 0});
        auto* move = o->AddComponent<TweenMovementInspectorButton>();
        move->state = TweenMovementInspectorButton::State::LOOP;
        move->targetPos = {0, 1, 5};  // absolute; z is not taken
        move->setZ = false;
        move->speed = 1;
        move->cycle = c.cycle;
        // Gives the component its first frame before the movement is started by hand.
        Step();
        move->StartMovement();
        Step(20);
        EXPECT_FALSE(move->enableMovement);
        EXPECT_NEAR(o->transform()->position().x, c.endX, 1e-4f);
        // The path runs between (1, 0) and (0, 1), so at either end y is 1 − x.
        EXPECT_NEAR(o->transform()->position().y, 1 - c.endX, 1e-4f);
        EXPECT_EQ(move->finalTargetPos.z, 0);
        Destroy(o);
    }
}

TEST_F(VisualsTest, IntervalsWaitThenTravelOneLegEachAndDisableAfterTheLast) {
    GameObject* o = Object("Bird", {1, 0, 0});
    auto* move = o->AddComponent<TweenMovementWithIntervals>();
    move->enableInStart = true;
    move->targetPos = {-1, 1, 0};  // offset: the far end is (0, 1, 0)
    move->speed = 1;
    move->intervals = {0.5f, 1, 0.75f};  // two, four and three frames
    std::vector<float> xs = TrackX(o, 14);
    // Rounded because the list below is compared exactly.
    for (float& x : xs)
        x = std::round(x * 1000) / 1000;
    // The bird leaves on frame 2, returns on frame 8 and leaves again on frame 12. Three intervals
    // make three legs, so it ends at the far end, and the component then switches itself off.
    EXPECT_THAT(xs, ElementsAre(1, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0));
    EXPECT_FALSE(move->enabled());
}

TEST_F(VisualsTest, InfiniteIntervalsRepeatTheTripForEver) {
    GameObject* o = Object("Bird", {1, 0, 0});
    auto* move = o->AddComponent<TweenMovementWithIntervals>();
    move->enableInStart = true;
    move->state = TweenMovementWithIntervals::State::INFINITELOOP;
    move->targetPos = {-1, 1, 0};
    move->speed = 1;
    move->infiniteInterval = 1;  // four frames
    std::vector<float> xs = TrackX(o, 24);
    int trips = 0;
    // A trip is counted when x rises past the middle between the far end at 0 and home at 1, so
    // waiting at either end adds nothing.
    for (size_t i = 1; i < xs.size(); ++i)
        trips += xs[i] > 0.5f && xs[i - 1] < 0.5f;  // back home
    EXPECT_GE(trips, 2);
    EXPECT_TRUE(move->enabled());
}

TEST_F(VisualsTest, FollowerChasesItsTargetFromTheFirstFrameWhateverTheStartSettings) {
    GameObject* leader = Object("Leader", {4, 0, 2});
    GameObject* follower = Object("Follower");
    auto* follow = follower->AddComponent<TweenMovementToTransform>();
    // Neither this nor the long delay may hold the follower back: it has to move in the very first
    // frame.
    follow->enableInStart = false;
    follow->startDelay = 100;
    follow->speed = 0.5f;
    follow->target = leader->transform();
    // Has no target, and must stay where it is.
    GameObject* idle = Object("Idle");
    idle->AddComponent<TweenMovementToTransform>()->speed = 0.5f;

    Step();
    // Half of the way to (4, 0, 2) is (2, 0, 1). Once the leader is moved to the origin, half of
    // the way back leaves x at 1, so the target is read afresh in each frame.
    EXPECT_THAT(follower->transform()->position().x, FloatNear(2, 1e-5f));
    EXPECT_THAT(follower->transform()->position().z, FloatNear(1, 1e-5f));  // all three axes
    leader->transform()->SetPosition({0, 0, 0});
    Step();
    EXPECT_THAT(follower->transform()->position().x, FloatNear(1, 1e-5f));
    EXPECT_EQ(idle->transform()->position(), glm::vec3(0));
}

TEST_F(VisualsTest, RandomAndFixedDelaysStartTheMovementLater) {
    GameObject* o = Object("Mover", {5, 0, 0});
    auto* move = o->AddComponent<TweenMovementInspectorButton>();
    move->minRandDelay = 1;
    move->maxRandDelay = 1.5f;
    move->maxFixedDelay = 2;
    // With speed 0 the object never arrives, so the flag is not cleared before it can be checked.
    move->speed = 0;  // started, it stays started
    Step();
    move->StartMovementwithRandromDelay();
    // The random delay lies between 1 and 1.5 s: nothing may have started after 0.75 s, and after
    // 1.75 s it must have.
    Step(3);
    EXPECT_FALSE(move->enableMovement);
    Step(4);
    EXPECT_TRUE(move->enableMovement);
    // Cleared by hand so that the second delay can be seen to set it again: not yet after 1.75 s,
    // but by 2.25 s, for a delay of 2 s.
    move->enableMovement = false;
    move->StartMovementwithFixedDelay();
    Step(7);
    EXPECT_FALSE(move->enableMovement);
    Step(2);
    EXPECT_TRUE(move->enableMovement);
}

}  // namespace
}  // namespace tamsolo::test

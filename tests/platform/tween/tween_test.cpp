/*
 * Drives tweens through a headless world frame by frame and compares transforms, callback counts
 * and the world's change version with values worked out by hand. A fixture test starts a tween,
 * steps some frames and reads the result at a known fraction of the duration: five frames are half
 * of a one-second tween. Values on the way are compared with a tolerance, while end values are
 * often compared exactly, because a finished tween must land on its target.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/epsilon.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/headless_host.h"
#include "platform/engine/transform.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_system.h"

namespace tamsolo::test {
namespace {

void ExpectVec(const glm::vec3& actual, const glm::vec3& expected, float eps = 1e-4f) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, eps)))
        << actual.x << "," << actual.y << "," << actual.z << " vs " << expected.x << "," << expected.y << ","
        << expected.z;
}

/// A bare world stepped in tenths of a second, so tween times come out as whole frames.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessHost::Options options;
        options.frameTime = 0.1f;
        host = std::make_unique<HeadlessHost>(options);
        box = host->world().CreateObject("Box");
    }
    void Step(int frames) { host->Step(frames); }
    float ScaleX() const { return box->transform()->localScale().x; }

    std::unique_ptr<HeadlessHost> host;
    // Lives in the host's world, so it is valid only while host is, and the fixture never deletes
    // it.
    GameObject* box = nullptr;
};

struct EaseCase {
    const char* name;
    Ease ease;
    float mid;  // eased progress at half time
};

TEST_F(TweenTest, EasedScaleIsAtStartMidAndEndOnTime) {
    // The mid values are the curves at t = 0.5: OutCubic is 1 - 0.5 cubed. OutExpo is 0.96875 / (1
    // - 1/1024) = 0.969697, the plain curve stretched to reach 1 exactly. InBack dips below 0 and
    // OutElastic passes 1, so progress must not be clamped.
    const EaseCase cases[] = {
        {"Linear", Ease::Linear, 0.5f},
        {"InQuad", Ease::InQuad, 0.25f},
        {"OutCubic", Ease::OutCubic, 0.875f},
        {"InOutQuart", Ease::InOutQuart, 0.5f},
        {"InSine", Ease::InSine, 0.2928932f},
        {"InOutExpo", Ease::InOutExpo, 0.5f},
        {"OutExpo", Ease::OutExpo, 0.969697f},
        {"InBack", Ease::InBack, -0.0876975f},
        {"OutElastic", Ease::OutElastic, 1.015625f},
        {"OutBounce", Ease::OutBounce, 0.765625f},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        box->transform()->SetLocalScale(glm::vec3(2));
        Tween::Scale(box, glm::vec3(12), 1.0f).SetEase(c.ease);
        EXPECT_FLOAT_EQ(ScaleX(), 2);  // nothing moves before the next frame
        Step(5);
        // For InQuad this is 2 + 10 * 0.25 = 4.5; for InBack it is about 1.12, below the start.
        EXPECT_NEAR(ScaleX(), 2 + 10 * c.mid, 1e-4);
        Step(5);
        EXPECT_EQ(box->transform()->localScale(), glm::vec3(12));  // exactly on the target
        EXPECT_FALSE(Tween::IsTweening(box));
    }
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // InOutBounce has to stay the last enumerator, with the values counting up from 0 without
    // gaps, or some curves go untested.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        auto e = static_cast<Ease>(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(EaseValue(e, 0), 0);
        EXPECT_EQ(EaseValue(e, 1), 1);
        EXPECT_NEAR(EaseValue(e, 1e-4f), 0, 0.01);      // no jump just after the start ...
        EXPECT_NEAR(EaseValue(e, 1 - 1e-4f), 1, 0.01);  // ... nor just before the end
    }
    // The exponential in-out is symmetric and flat at both ends.
    for (float t : {0.01f, 0.1f, 0.3f, 0.45f}) {
        EXPECT_NEAR(EaseValue(Ease::InOutExpo, t) + EaseValue(Ease::InOutExpo, 1 - t), 1, 1e-5) << t;
    }
    EXPECT_LT(EaseValue(Ease::InOutExpo, 0.05f), 0.002f);
    EXPECT_GT(EaseValue(Ease::InOutExpo, 0.95f), 0.998f);
}

TEST_F(TweenTest, PingPongGoesThereAndBackCountTimesAndEndsWhereItBegan) {
    struct Case {
        int count;
        int framesToEnd;
    };
    // One count is two legs of ten frames, so three counts take 60.
    for (Case c : {Case{1, 20}, Case{3, 60}}) {
        SCOPED_TRACE(c.count);
        box->transform()->SetLocalScale(glm::vec3(1));
        int completions = 0;
        Tween::Scale(box, glm::vec3(1.2f), 1.0f)
            .SetEase(Ease::InOutExpo)
            .SetLoopPingPong(c.count)
            .OnComplete([&] { ++completions; });
        Step(10);
        EXPECT_NEAR(ScaleX(), 1.2f, 1e-5);  // the far end after one leg
        Step(5);
        EXPECT_NEAR(ScaleX(), 1.1f, 1e-5);  // half way back
        // Fifteen frames are used up. This stops one short of the end, 15 + 4 = 19 of 20 or 15 +
        // 44 = 59 of 60, so that the next step alone must complete the tween.
        Step(c.framesToEnd - 16);
        EXPECT_TRUE(Tween::IsTweening(box));
        EXPECT_EQ(completions, 0);
        Step(1);
        EXPECT_EQ(box->transform()->localScale(), glm::vec3(1));
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(Tween::IsTweening(box));
        Step(10);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, EndlessPingPongNeverCompletes) {
    bool completed = false;
    Tween t =
        Tween::MoveLocal(box, {10, 0, 0}, 0.5f).SetLoopPingPong(-1).OnComplete([&] { completed = true; });
    Step(103);  // 10.3 s: 20 whole legs, then 0.3 s out again
    // Twenty legs is an even number, so the box was back at 0 and is now three frames into a
    // five-frame leg: 10 * 0.6 = 6.
    EXPECT_NEAR(box->transform()->localPosition().x, 6, 1e-3);
    EXPECT_TRUE(t.isActive());
    EXPECT_FALSE(completed);
    t.Cancel();
    Step(1);
    EXPECT_FALSE(Tween::IsTweening(box));
    EXPECT_NEAR(box->transform()->localPosition().x, 6, 1e-3);  // stays where it stood
}

TEST_F(TweenTest, DelayHoldsTheStartAndTakesTheValueWhenItEnds) {
    box->transform()->SetLocalPosition({1, 0, 0});
    Tween::MoveLocal(box, {5, 0, 0}, 1.0f).SetDelay(0.5f);
    Step(3);
    EXPECT_TRUE(Tween::IsTweening(box));
    EXPECT_EQ(box->transform()->localPosition(), glm::vec3(1, 0, 0));
    box->transform()->SetLocalPosition({3, 0, 0});  // moved by something else while it waits
    Step(2);                                        // the delay ends on this frame, with no time left over
    ExpectVec(box->transform()->localPosition(), {3, 0, 0});
    Step(5);
    // A start value read at creation would give (1 + 5) / 2 = 3 here; 4 is (3 + 5) / 2.
    ExpectVec(box->transform()->localPosition(), {4, 0, 0});  // half way from where it stood
    Step(5);
    EXPECT_EQ(box->transform()->localPosition(), glm::vec3(5, 0, 0));
    EXPECT_FALSE(Tween::IsTweening(box));
}

TEST_F(TweenTest, ATweenMadeDuringAFrameStartsMovingOnTheNext) {
    TweenSystem::Install(host->world());
    host->world().AddSystem(FramePhase::Input, [&] {
        if (Time::frameCount() == 1) Tween::Scale(box, glm::vec3(2), 1.0f);
    });
    Step(1);
    EXPECT_EQ(ScaleX(), 1);
    // Nine more frames make ten in all, yet only 0.9 s counts, since the frame that made the tween
    // gives it no time; the eleventh ends it.
    Step(9);
    EXPECT_TRUE(Tween::IsTweening(box));
    Step(1);
    EXPECT_EQ(ScaleX(), 2);
}

TEST_F(TweenTest, CancelStopsOnlyThatObjectsTweensWithoutCompletion) {
    GameObject* other = host->world().CreateObject("Other");
    int completions = 0;
    Tween::Scale(box, glm::vec3(3), 1.0f).OnComplete([&] { ++completions; });
    Tween::RotateZ(box, 90, 1.0f).OnComplete([&] { ++completions; });
    Tween::Scale(other, glm::vec3(3), 1.0f).OnComplete([&] { ++completions; });
    Step(5);
    Tween::Cancel(box);
    EXPECT_FALSE(Tween::IsTweening(box));
    EXPECT_TRUE(Tween::IsTweening(other));
    Step(10);
    ExpectVec(box->transform()->localScale(), glm::vec3(2));  // where it stood at the cancel
    EXPECT_NEAR(box->transform()->localEulerAngles().z, 45, 1e-3);
    EXPECT_EQ(other->transform()->localScale(), glm::vec3(3));
    EXPECT_EQ(completions, 1);
}

// The press pulse: pressing again mid-pulse starts over from 1 and runs its full length.
TEST_F(TweenTest, RestartAfterCancelRunsAFullPulseFromOne) {
    // The order matters. Cancel drops the tweens of box, so it must come before the new one is
    // made, and without it the old tween would go on writing the same scale. The reset comes
    // before Scale so that the pulse starts from 1.
    auto pulse = [&] {
        Tween::Cancel(box);
        box->transform()->SetLocalScale(glm::vec3(1));
        Tween::Scale(box, glm::vec3(1.2f), 1.0f).SetEase(Ease::InOutExpo).SetLoopPingPong(1);
    };
    pulse();
    Step(7);
    pulse();
    EXPECT_FLOAT_EQ(ScaleX(), 1);
    Step(10);
    EXPECT_NEAR(ScaleX(), 1.2f, 1e-5);
    Step(10);
    EXPECT_EQ(ScaleX(), 1);
    EXPECT_FALSE(Tween::IsTweening(box));
}

TEST_F(TweenTest, CallbacksMayCancelAndStartTweensWhileTheyRun) {
    GameObject* other = host->world().CreateObject("Other");
    // Tweens made in the step run after the one that made them; a chain goes out and comes back.
    Tween::Scale(box, glm::vec3(2), 0.5f).OnComplete([&] { Tween::Scale(box, glm::vec3(1), 0.5f); });
    // A value tween that cancels another object's tween, added after it, in the same step.
    Tween::Value(nullptr, 0, 1, 0.3f, [&](float v) {
        // v is about 0.33, 0.67 and 1 over its three frames, so the first cancel falls in the
        // second frame and the third repeats it with nothing left to cancel.
        if (v > 0.5f) Tween::Cancel(other);
    });
    Tween::Scale(other, glm::vec3(5), 1.0f);
    Step(5);
    // The chained tween is made in the fifth frame and gets none of its time: the scale is still
    // 2, and five full frames remain.
    EXPECT_EQ(ScaleX(), 2);
    EXPECT_TRUE(Tween::IsTweening(box));
    EXPECT_FALSE(Tween::IsTweening(other));
    const float stopped = other->transform()->localScale().x;
    EXPECT_LT(stopped, 5);
    Step(5);
    EXPECT_EQ(ScaleX(), 1);
    EXPECT_EQ(other->transform()->localScale().x, stopped);
}

TEST_F(TweenTest, TimeScaleZeroFreezesAndHalfSlowsScaledTweens) {
    GameObject* clock = host->world().CreateObject("Realtime");
    Tween::MoveLocal(box, {10, 0, 0}, 1.0f);
    Tween::MoveLocal(clock, {10, 0, 0}, 1.0f).SetIgnoreTimeScale();
    Time::SetTimeScale(0);
    Step(10);
    EXPECT_EQ(box->transform()->localPosition().x, 0);
    EXPECT_EQ(clock->transform()->localPosition().x, 10);  // a real-time tween ignores the pause
    // Each frame now counts as 0.05 s, so ten frames cover half of the tween and twenty the whole;
    // the paused frames added nothing.
    Time::SetTimeScale(0.5f);
    Step(10);
    EXPECT_NEAR(box->transform()->localPosition().x, 5, 1e-4);
    Step(10);
    EXPECT_EQ(box->transform()->localPosition().x, 10);
    EXPECT_FALSE(Tween::IsTweening(box));
}

TEST_F(TweenTest, RedrawIsAskedOnlyWhileAValueMoves) {
    int calls = 0;
    Tween::Value(box, 0, 1, 0.5f, [&](float) { ++calls; });
    World& w = host->world();
    uint64_t before = w.changeVersion();
    Step(1);
    EXPECT_GT(w.changeVersion(), before);
    Time::SetTimeScale(0);
    before = w.changeVersion();
    Step(3);
    EXPECT_EQ(w.changeVersion(), before);
    Time::SetTimeScale(1);
    Step(10);
    // One frame before the pause and four after it: paused frames and those past the end run no
    // callback.
    EXPECT_EQ(calls, 5);
    before = w.changeVersion();
    Step(3);
    EXPECT_EQ(w.changeVersion(), before);
}

TEST_F(TweenTest, DestroyedObjectEndsItsTweensWithoutCompletion) {
    GameObject* child = host->world().CreateObject("Child", box);
    int completions = 0, updates = 0;
    Tween::Scale(box, glm::vec3(3), 1.0f).OnComplete([&] { ++completions; });
    Tween::Move(child, {4, 4, 0}, 1.0f).OnComplete([&] { ++completions; });
    Tween::Value(child, 0, 1, 1.0f, [&](float) { ++updates; }).OnComplete([&] { ++completions; });
    Step(5);
    Destroy(box);  // carried out at the end of this frame, child included
    Step(1);
    // Taken after the step, because the tween may still update in the frame in which the object is
    // destroyed.
    const int updatesBefore = updates;
    Step(10);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(updates, updatesBefore);
    EXPECT_EQ(TweenSystem::Find(host->world())->activeCount(), 0);
}

// The parent is moved, scaled and turned so that world and local space differ: Move aims at a
// world position, RotateZ at a local angle. Half time reads 180 because the angle is tweened as a
// number; the short way round from 0 to 360 would not move at all. The last check takes the
// absolute value since a quaternion and its negative are the same rotation.
TEST_F(TweenTest, WorldPositionAndRotationReachTheirTargetsUnderAParent) {
    GameObject* child = host->world().CreateObject("Child", box);
    box->transform()->SetLocalPosition({10, 0, 0});
    box->transform()->SetLocalScale(glm::vec3(2));
    box->transform()->SetLocalEulerAngles({0, 30, 0});
    child->transform()->SetLocalEulerAngles({20, 0, 0});
    Tween::Move(child, {1, 2, 3}, 1.0f);
    Tween::RotateZ(child, 360, 1.0f);
    Step(5);
    EXPECT_NEAR(child->transform()->localEulerAngles().z, 180, 1e-3);
    Step(5);
    ExpectVec(child->transform()->position(), {1, 2, 3});
    // A full turn about z, the x angle kept.
    EXPECT_NEAR(std::abs(glm::dot(child->transform()->localRotation(), Transform::FromEuler({20, 0, 0}))), 1,
                1e-5);
}

TEST(TweenWorldTest, ANewWorldGetsItsOwnSystem) {
    // The first host and its world are gone when the second round begins, so the second tween can
    // only run on a system of its own world.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        HeadlessHost host;
        GameObject* o = host.world().CreateObject("O");
        Tween::Scale(o, glm::vec3(2), 0.1f);
        host.Advance(0.5f);
        EXPECT_EQ(o->transform()->localScale(), glm::vec3(2));
        EXPECT_FALSE(Tween::IsTweening(o));
    }
}

TEST_F(TweenTest, MissingObjectLogsAndGivesAnInertHandle) {
    Tween t = Tween::Scale(nullptr, glm::vec3(2), 1.0f).SetEase(Ease::OutBack).OnComplete([] {});
    EXPECT_FALSE(t.isActive());
    EXPECT_TRUE(host->log().Contains("no object"));
    Step(20);
}

}  // namespace
}  // namespace tamsolo::test

/*
 * Pins down when coroutines and delayed calls resume, and what ends them early. The tests start
 * work on one component, advance the host by frames of 0.1 s and read the marks and counters it
 * left behind. Scaled waits follow the time scale while real-time waits ignore it. The last test
 * asks the world how long it may sleep until the next of these timers is due.
 */
#include <cmath>

#include "engine_fixture.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time.h"

namespace tamsolo::test {
namespace {

/// Starts routines on demand and notes what they reached.
class Runner : public Component {
public:
    // Invoke finds its target by name, so a method has to be bound here to be callable that way;
    // "Nope" is not, and fails.
    static void describe(Type<Runner>& t) { t.method<&Runner::Tick>("Tick").method<&Runner::Ping>("Ping"); }
    std::vector<std::string> marks;
    int ticks = 0;
    int pings = 0;

    // One mark means the routine is still waiting, two that it has finished; the second also
    // carries the frame in which it resumed.
    Routine Waits(float seconds) {
        marks.push_back("begin");
        co_await WaitForSeconds{seconds};
        marks.push_back("after:" + std::to_string(Time::frameCount()));
    }
    Routine Child() {
        co_await WaitForFrame{};
        marks.push_back("child");
    }
    Routine Parent() {
        co_await Child();
        marks.push_back("parent");
    }
    void Tick() { ++ticks; }
    void Ping() { ++pings; }
};

class RoutineTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterType<Runner>("Runner");
        runner = world().CreateObject("Runner")->AddComponent<Runner>();
    }
    // The world owns the component. Once the object is destroyed this pointer dangles, so the
    // tests that destroy it look the object up by path instead.
    Runner* runner = nullptr;
};

TEST_F(RoutineTest, RunsSynchronouslyToItsFirstWaitAndZeroSecondsIsOneFrame) {
    host->Step();  // frame 1
    runner->StartCoroutine(runner->Waits(0));
    EXPECT_EQ(runner->marks, std::vector<std::string>{"begin"});
    // A wait of 0 s still gives up the rest of frame 1, so the second mark carries frame 2.
    host->Step();
    EXPECT_EQ(runner->marks, (std::vector<std::string>{"begin", "after:2"}));
}

struct ScaleCase {
    float timeScale;
    float waitSeconds;
    // waitSeconds / timeScale / 0.1: at half speed a wait of 1 s takes 1.0 / 0.5 / 0.1 = 20
    // frames.
    int framesUntilDone;  // frames of 0.1 s real time
};

class TimeScaleTest : public RoutineTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(TimeScaleTest, ScaledWaitsFollowTheTimeScale) {
    const ScaleCase c = GetParam();
    Time::SetTimeScale(c.timeScale);
    runner->StartCoroutine(runner->Waits(c.waitSeconds));
    // Stops one frame short, so that finishing too early fails as well as finishing too late.
    host->Step(c.framesUntilDone - 1);
    EXPECT_EQ(runner->marks.size(), 1u);
    host->Step();
    EXPECT_EQ(runner->marks.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Scales, TimeScaleTest,
                         ::testing::Values(ScaleCase{1.0f, 1.0f, 10}, ScaleCase{0.5f, 1.0f, 20},
                                           ScaleCase{2.0f, 1.0f, 5}));

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsButNotRealOnes) {
    Time::SetTimeScale(0);
    runner->StartCoroutine(runner->Waits(0.2f));
    struct Real : Component {
        bool done = false;
        Routine Go() {
            co_await WaitForSecondsRealtime{0.2f};
            done = true;
        }
    };
    auto* real = runner->gameObject()->AddComponent<Real>();
    real->StartCoroutine(real->Go());
    // 5 s of real time, far beyond both waits of 0.2 s; the scaled one has not advanced at all.
    host->Step(50);
    EXPECT_EQ(runner->marks.size(), 1u);
    EXPECT_TRUE(real->done);
    Time::SetTimeScale(1);
    // The full 0.2 s is still to run, which takes two frames; the third is slack.
    host->Step(3);
    EXPECT_EQ(runner->marks.size(), 2u);
}

TEST_F(RoutineTest, RoutineEndsWhenItsObjectIsDeactivatedOrDestroyed) {
    runner->StartCoroutine(runner->Waits(0.3f));
    // No frame passes between the two calls, so it is the deactivation itself that must end the
    // routine; being active again does not revive it.
    runner->gameObject()->SetActive(false);
    runner->gameObject()->SetActive(true);
    host->Step(10);
    EXPECT_EQ(runner->marks.size(), 1u);

    runner->StartCoroutine(runner->Waits(0.3f));
    Destroy(runner->gameObject());
    host->Step(10);  // must not touch the freed component
    EXPECT_FALSE(world().FindByPath("Runner"));
}

TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutinesAndStopAllEndsThem) {
    runner->StartCoroutine(runner->Waits(0.2f));
    // Unlike SetActive(false) on the object, this leaves the routine running, and it reaches its
    // second mark.
    runner->SetEnabled(false);
    host->Step(3);
    EXPECT_EQ(runner->marks.size(), 2u);

    runner->marks.clear();
    runner->StartCoroutine(runner->Waits(0.2f));
    runner->StopAllCoroutines();
    host->Step(3);
    EXPECT_EQ(runner->marks.size(), 1u);
}

TEST_F(RoutineTest, AwaitingARoutineWaitsForItToFinish) {
    runner->StartCoroutine(runner->Parent());
    // Parent has already run into Child, which waits for a frame before it leaves a mark.
    EXPECT_TRUE(runner->marks.empty());
    host->Step();
    EXPECT_EQ(runner->marks, std::vector<std::string>{"child"});
    // The parent does not resume in the frame in which its child ends, but in the one after.
    host->Step();
    EXPECT_EQ(runner->marks, (std::vector<std::string>{"child", "parent"}));
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectFailsLoudly) {
    runner->gameObject()->SetActive(false);
    // An id of 0 means that no routine was started.
    EXPECT_EQ(runner->StartCoroutine(runner->Waits(0)), 0u);
    EXPECT_TRUE(host->log().Contains("inactive", Log::Level::Error));
}

TEST_F(RoutineTest, InvokeRunsAfterItsDelayAndZeroDelayIsNextFrame) {
    runner->Invoke("Tick", 0);
    EXPECT_EQ(runner->ticks, 0);
    host->Step();
    EXPECT_EQ(runner->ticks, 1);

    runner->Invoke("Tick", 0.5f);
    EXPECT_TRUE(runner->IsInvoking("Tick"));
    // 0.5 s is five frames: nothing after four, the call in the fifth.
    host->Step(4);
    EXPECT_EQ(runner->ticks, 1);
    host->Step();
    EXPECT_EQ(runner->ticks, 2);
    // Without a name it asks about any pending call.
    EXPECT_FALSE(runner->IsInvoking());
}

TEST_F(RoutineTest, InvokeRepeatingAndCancelling) {
    // The first number is the delay before the first call, the second the gap between calls.
    runner->InvokeRepeating("Tick", 0.1f, 0.2f);
    runner->Invoke("Ping", 0.3f);
    host->Step(5);  // t = 0.5: ticks at 0.1, 0.3, 0.5
    EXPECT_EQ(runner->ticks, 3);
    runner->CancelInvoke("Tick");
    EXPECT_FALSE(runner->IsInvoking("Tick"));
    // Without the cancel, ticks would follow at 0.7 and 0.9.
    host->Step(5);
    EXPECT_EQ(runner->ticks, 3);
    EXPECT_EQ(runner->pings, 1);

    runner->InvokeRepeating("Tick", 0.1f, 0.1f);
    runner->Invoke("Ping", 0.1f);
    // Without a name it drops both calls, each of which was due in the next frame.
    runner->CancelInvoke();
    host->Step(3);
    EXPECT_EQ(runner->ticks, 3);
    EXPECT_EQ(runner->pings, 1);
}

TEST_F(RoutineTest, InvokeFollowsScaledTimeAndDiesWithItsObject) {
    Time::SetTimeScale(0);
    runner->Invoke("Tick", 0.1f);
    host->Step(10);
    EXPECT_EQ(runner->ticks, 0);
    // Time runs again, so the call would come due within the three steps if it outlived its
    // object.
    Time::SetTimeScale(1);
    Destroy(runner->gameObject());
    host->Step(3);
    EXPECT_FALSE(world().FindByPath("Runner"));
}

TEST_F(RoutineTest, InvokeOfAnUnknownMethodIsAnError) {
    runner->Invoke("Nope", 0);
    EXPECT_TRUE(host->log().Contains("Nope", Log::Level::Error));
    EXPECT_FALSE(runner->IsInvoking());
}

}  // namespace
}  // namespace tamsolo::test

namespace tamsolo::test {
namespace {

TEST_F(RoutineTest, TheWorldKnowsHowLongAnIdleLoopMaySleep) {
    host->Step();  // the runner's Start
    // Infinity stands for no timer pending at all.
    EXPECT_TRUE(std::isinf(world().SecondsUntilNextTimer()));
    runner->StartCoroutine(runner->Waits(2.0f));
    EXPECT_NEAR(world().SecondsUntilNextTimer(), 2.0, 1e-6);
    runner->Invoke("Tick", 0.5f);
    // The nearest timer counts: 0.5 s comes before the routine's 2 s.
    EXPECT_NEAR(world().SecondsUntilNextTimer(), 0.5, 1e-6);
    Time::SetTimeScale(0.5f);  // scaled timers come later in real time
    // 0.5 s of scaled time at half speed is 0.5 / 0.5 = 1 s of real time.
    EXPECT_NEAR(world().SecondsUntilNextTimer(), 1.0, 1e-6);
    runner->StartCoroutine(runner->Parent());  // waits for the next frame
    // Something that waits for the next frame leaves no time to sleep, whatever the timers say.
    EXPECT_EQ(world().SecondsUntilNextTimer(), 0.0);
}

}  // namespace
}  // namespace tamsolo::test

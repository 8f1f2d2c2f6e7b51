// The fixed-step loop: how many FixedUpdates (and physics steps) each frame gets, whatever the frame
// length, time scale or stall.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"

namespace tamsolo::test {
namespace {

class FixedCounter : public Component {
public:
    static void describe(Type<FixedCounter>&) {}
    void Start() override { order.push_back("Start"); }
    void FixedUpdate() override {
        ++fixedThisFrame;
        order.push_back("Fixed");
    }
    void Update() override {
        perFrame.push_back(fixedThisFrame);
        fixedThisFrame = 0;
        order.push_back("Update");
    }
    int fixedThisFrame = 0;
    std::vector<int> perFrame;
    std::vector<std::string> order;
};

struct FixedStepCase {
    const char* name;
    std::vector<float> deltas;  // real seconds of each frame
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;
    std::vector<int> stepsPerFrame;
};

class FixedStepTest : public EngineTest, public ::testing::WithParamInterface<FixedStepCase> {};

TEST_P(FixedStepTest, StepsPerFrameFollowGameTimeInTwentyMillisecondSteps) {
    const FixedStepCase& c = GetParam();
    TimeState& t = world().time();
    t.timeScale = c.timeScale;
    t.maximumDeltaTime = c.maximumDeltaTime;
    auto* counter = world().CreateObject("Counter")->AddComponent<FixedCounter>();
    int physicsSteps = 0;
    World::SystemId physics = world().AddSystem(FramePhase::Physics, [&] { ++physicsSteps; });
    const double fixedBefore = t.fixedTime;

    for (float delta : c.deltas)
        world().Step(delta);

    EXPECT_EQ(counter->perFrame, c.stepsPerFrame);
    int total = 0;
    for (int n : c.stepsPerFrame)
        total += n;
    EXPECT_EQ(physicsSteps, total) << "a physics step goes with every FixedUpdate pass";
    EXPECT_NEAR(t.fixedTime - fixedBefore, total * 0.02, 1e-6);
    world().RemoveSystem(physics);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FixedStepTest,
    ::testing::Values(
        // 1/60 s frames: the sixth frame lands exactly on 0.1 s and must not lose its step to rounding.
        FixedStepCase{"SixtyHertz",
                      {1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f},
                      1,
                      1 / 3.f,
                      {0, 1, 1, 1, 1, 1}},
        FixedStepCase{"ExactlyOneStep", {0.02f, 0.02f, 0.02f}, 1, 1 / 3.f, {1, 1, 1}},
        FixedStepCase{"ThirtyHertz", {1 / 30.f, 1 / 30.f, 1 / 30.f}, 1, 1 / 3.f, {1, 2, 2}},
        FixedStepCase{"HalfSpeed", {0.02f, 0.02f, 0.02f, 0.02f}, 0.5f, 1 / 3.f, {0, 1, 0, 1}},
        FixedStepCase{"DoubleSpeed", {0.02f, 0.02f}, 2, 1 / 3.f, {2, 2}},
        FixedStepCase{"Paused", {0.02f, 0.5f, 0.02f}, 0, 1 / 3.f, {0, 0, 0}},
        // A 2 s stall advances game time by the maximum delta only (0.1 s: five steps), then frames go on.
        FixedStepCase{"StallCappedByMaximumDelta", {0.02f, 2.0f, 0.02f}, 1, 0.1f, {1, 5, 1}},
        // Past 16 steps in one frame the rest is dropped, not carried into the next frames.
        FixedStepCase{"StepCapDropsTheBacklog", {0.02f, 1.0f, 0.02f, 0.02f}, 1, 1.0f, {1, 16, 1, 1}},
        // The default maximum delta (1/3 s) asks for 16.7 steps: the cap takes 16 and the remainder goes.
        FixedStepCase{"DefaultStall", {5.0f, 0.01f, 0.01f}, 1, 1 / 3.f, {16, 0, 1}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(EngineTest, FixedStepsRunAfterStartAndBeforeUpdateAndFollowAChangedStepLength) {
    auto* counter = world().CreateObject("Counter")->AddComponent<FixedCounter>();
    world().time().fixedDeltaTime = 0.05f;
    world().Step(0.1f);
    EXPECT_EQ(counter->order, (std::vector<std::string>{"Start", "Fixed", "Fixed", "Update"}));
    world().Step(0.025f);
    world().Step(0.025f);
    EXPECT_EQ(counter->perFrame, (std::vector<int>{2, 0, 1}));
    EXPECT_FLOAT_EQ(world().time().deltaTime, 0.025f);
}

}  // namespace
}  // namespace tamsolo::test

/*
 * Flies the kids world's plane in a running level and checks its speed, steering, turning back at
 * the edges, switch control and picking up of items. The fixture starts level 1, finds the plane
 * and clears the items away, so that a test sees the flight alone. Tests put the plane in place,
 * set the display's static run and steer flags or press keys, let game time pass and compare
 * position and heading. Those flags are shared with the game's own display code, so they are set
 * after the level has started. Tests that need something arranged before the plane spawns use the
 * base fixture and start the level themselves.
 */
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "core/collectable_handler.h"
#include "core/level_handler.h"
#include "kids_world_steps.h"
#include "platform/engine/random.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/ui_system.h"
#include "world/vehicle_controller.h"

namespace tamsolo::test {
namespace {

class VehicleTest : public KidsWorldTest {
protected:
    // The base set-up comes first, as StartLevel works on the context it prepares. A failed ASSERT
    // here keeps the test body from running with a null plane.
    void SetUp() override {
        KidsWorldTest::SetUp();
        StartLevel(ctx, 1);
        plane = ctx.Find("Plane(Clone)")->GetComponent<VehicleController>();
        ASSERT_NE(plane, nullptr);
        // Away from everything to pick up.
        for (auto* c : World::Current().FindObjectsOfType<CollectableHandler>())
            Destroy(c->gameObject());
        ctx.Frames();
    }
    glm::vec2 Position() { return glm::vec2(plane->transform()->position()); }
    // The heading is in degrees about z: 0 points up, 90 left, -90 right and 180 down. The frame
    // afterwards lets the game take up the new pose.
    void Place(glm::vec2 p, float heading) {
        plane->transform()->SetPosition({p, 0});
        plane->transform()->SetLocalEulerAngles({0, 0, heading});
        ctx.Frames();
    }
    float Heading() { return plane->heading; }

    VehicleController* plane = nullptr;
};

// 4.5 s is still inside the 5 s countdown. The next 3 s end at 7.5 s, leaving 2.5 s to gain speed,
// so the distance covered in one further second should equal the speed.
TEST_F(VehicleTest, ThePlaneWaitsForTheCountdownThenFliesAtItsSteadySpeed) {
    const glm::vec2 start = Position();
    ctx.WaitSeconds(4.5f);
    EXPECT_LT(glm::distance(Position(), start), 0.01f);
    ctx.WaitSeconds(3.0f);  // play at 5 s, then up to speed
    const glm::vec2 a = Position();
    ctx.WaitSeconds(1.0f);
    EXPECT_NEAR(glm::distance(Position(), a), plane->speed, 0.1f);
    EXPECT_NEAR(Heading(), 0, 0.5f);  // no arrow: straight on
}

// The signs run opposite ways: the display's left arrow is -1, while a left turn raises the
// heading and so is +1.
struct SteerCase {
    const char* name;
    bool left, right;  // keys held
    int hudArrow;      // the display's arrows: -1, 0, 1
    int turn;          // sign of the heading change: counter-clockwise positive
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second Test base
// beside the one VehicleTest already has.
class SteerTest : public VehicleTest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(SteerTest, AnArrowHeldTurnsThePlaneSmoothlyAndKeysGoBeforeTheDisplay) {
    const SteerCase& c = GetParam();
    // Lets the plane fly at once, without waiting out the countdown.
    HUDEventListner::runCar = true;
    Place({0, -6}, 0);
    HUDEventListner::steerCar = c.hudArrow;
    if (c.left) ctx.host().input().KeyDown(KeyCode::LeftArrow);
    if (c.right) ctx.host().input().KeyDown(KeyCode::RightArrow);
    ctx.host().RunInput();
    if (c.turn == 0) ctx.WaitSeconds(1.0f);  // both keys arrive a frame apart: let that frame's turn die away
    const float before = Heading();
    ctx.WaitSeconds(0.1f);
    // The change over the first 0.1 s must stay under half of what the full turn rate would give:
    // at a rate of 100 degrees a second, under 5 degrees. The whole 0.5 s must still bring more
    // than 20.
    const float early = std::abs(Heading() - before);
    ctx.WaitSeconds(0.4f);
    const float turned = Heading() - before;
    if (c.turn == 0) {
        EXPECT_NEAR(turned, 0, 0.5f);
    } else {
        EXPECT_EQ(turned > 0 ? 1 : -1, c.turn);
        // Smooth: the turn builds up instead of jumping to full rate.
        EXPECT_LT(early, plane->turnSpeed * 0.1f * 0.5f);
        EXPECT_GT(std::abs(turned), 20.0f);
    }
}

// BothKeys also holds the display's right arrow: the two keys cancel out and the display must not
// break the tie. KeyOverDisplay sets the left key against the display's right arrow, and the key
// wins.
INSTANTIATE_TEST_SUITE_P(Arrows, SteerTest,
                         ::testing::Values(SteerCase{"Nothing", false, false, 0, 0},
                                           SteerCase{"LeftKey", true, false, 0, 1},
                                           SteerCase{"RightKey", false, true, 0, -1},
                                           SteerCase{"BothKeys", true, true, 1, 0},
                                           SteerCase{"DisplayLeft", false, false, -1, 1},
                                           SteerCase{"DisplayRight", false, false, 1, -1},
                                           SteerCase{"KeyOverDisplay", true, false, 1, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

struct WallCase {
    const char* name;
    glm::vec2 at;
    float heading;  // straight at the edge
};

class WallTest : public VehicleTest, public ::testing::WithParamInterface<WallCase> {};

// The bounds are checked after each frame, so even a brief overshoot of more than 0.1 fails. The
// edges are packed as x = left, y = bottom, z = right, w = top.
TEST_P(WallTest, FlyingAtAnEdgeTurnsThePlaneBackWithoutLeavingOrStopping) {
    const WallCase& c = GetParam();
    HUDEventListner::runCar = true;
    Place(c.at, c.heading);
    // Starts at full speed, so the plane reaches the edge with no run-up to soften the approach.
    plane->currentSpeed = plane->speed;
    const glm::vec4 b = plane->bounds;
    for (int frame = 0; frame < 400; ++frame) {  // 8 s, no arrow held
        ctx.Frames();
        const glm::vec2 p = Position();
        ASSERT_GE(p.x, b.x - 0.1f) << frame;
        ASSERT_LE(p.x, b.z + 0.1f) << frame;
        ASSERT_GE(p.y, b.y - 0.1f) << frame;
        ASSERT_LE(p.y, b.w + 0.1f) << frame;
    }
    // Back towards the middle, at speed.
    const glm::vec2 centre{(b.x + b.z) / 2, (b.y + b.w) / 2};
    const glm::vec2 a = Position();
    ctx.WaitSeconds(1);
    // This is the straight line between two points, which falls short of the path flown if the
    // plane is still curving, hence a wider tolerance than in the steady flight test.
    EXPECT_NEAR(glm::distance(Position(), a), plane->speed, 0.2f);
    EXPECT_LT(glm::distance(Position(), centre), glm::distance(c.at, centre));
}

// Each heading points at the edge named, as -90 from (13, 0) flies right; Corner at -45 meets the
// right and top edges together.
INSTANTIATE_TEST_SUITE_P(Edges, WallTest,
                         ::testing::Values(WallCase{"Right", {13, 0}, -90}, WallCase{"Left", {-13, 2}, 90},
                                           WallCase{"Top", {3, 7}, 0}, WallCase{"Bottom", {-3, -7}, 180},
                                           WallCase{"Corner", {13.5f, 7.5f}, -45}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(VehicleTest, AChildHoldingAnArrowForeverCirclesInsideTheLevelAndNeverSticks) {
    HUDEventListner::runCar = true;
    // A fixed seed gives the same arrows on every run, so a failure can be repeated.
    Random::InitState(11);
    const glm::vec4 b = plane->bounds;
    glm::vec2 last = Position();
    for (int second = 0; second < 60; ++second) {
        // A new arrow (or none) every second, as a small child would press.
        HUDEventListner::steerCar = Random::Range(-1, 2);
        ctx.WaitSeconds(1);
        const glm::vec2 p = Position();
        EXPECT_GE(p.x, b.x - 0.1f);
        EXPECT_LE(p.x, b.z + 0.1f);
        EXPECT_GE(p.y, b.y - 0.1f);
        EXPECT_LE(p.y, b.w + 0.1f);
        // The first three samples are passed over while the plane gets up to speed. The bar of 0.5
        // is low because a circling plane can end a second close to where it began it.
        if (second > 2) {
            EXPECT_GT(glm::distance(p, last), 0.5f) << second;
        }
        last = p;
    }
}

// With one switch the switch turns the plane, round to the right, and the switch again flies it
// straight; the scan meanwhile presses none of the display's buttons.
TEST_F(KidsWorldTest, WithSwitchAccessTheSwitchTurnsThePlaneAndTheSwitchAgainStraightensIt) {
    // Set before the level starts, which is why this test does not use VehicleTest, whose set-up
    // has already started one.
    ctx.host().ui().focus().SetScan(FocusNavigator::Scan::OneSwitch, 1);
    StartLevel(ctx, 1);
    auto* plane = ctx.Find("Plane(Clone)")->GetComponent<VehicleController>();
    ASSERT_NE(plane, nullptr);
    HUDEventListner::runCar = true;
    ctx.WaitSeconds(1.0f);
    const float straight = plane->heading;
    ctx.Key("Space");
    ctx.WaitSeconds(0.5f);
    EXPECT_TRUE(plane->switchTurning());
    // Clockwise lowers the heading, so a turn to the right ends below the starting value.
    EXPECT_LT(plane->heading, straight - 5) << "turning clockwise";
    ctx.Key("Space");
    ctx.WaitSeconds(1.0f);
    // Read a second after the second press, once the turn has died away; the heading must then
    // hold for another second.
    const float settled = plane->heading;
    ctx.WaitSeconds(1.0f);
    EXPECT_FALSE(plane->switchTurning());
    EXPECT_NEAR(plane->heading, settled, 1.0f) << "straight on again";
    EXPECT_EQ(ctx.CountRoots("Pause(Clone)"), 0) << "the switch did not press the display's buttons";
}

// The choice has to be in the record before StartLevel, because the plane is made from it as the
// level starts.
TEST_F(KidsWorldTest, TheLevelSpawnsThePlaneChosenInTheShop) {
    ctx.prefs().SelectedPlayerObj() = 2;
    StartLevel(ctx, 1);
    GameObject* plane = ctx.Find("Plane(Clone)");
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->GetComponent<SpriteRenderer>()->sprite()->ResourcePath(),
              "Pictures/KidsWorld/plane_yellow");
    EXPECT_EQ(glm::vec2(plane->transform()->position()), glm::vec2(0, -6));
}

// SetUp removed the items, so the level is started again and the plane looked up anew, the old
// pointer being to the earlier level's plane. The test only flies the plane upwards; the score and
// the item's animation flag must follow from the contact itself.
TEST_F(VehicleTest, FlyingIntoAnItemPicksItUpThroughTheTrigger) {
    StartLevel(ctx, 1);  // afresh, with its items
    plane = ctx.Find("Plane(Clone)")->GetComponent<VehicleController>();
    auto* level = ctx.Find("Level_1(Clone)")->GetComponent<LevelHandler>();
    GameObject* item = ctx.Find("Level_1(Clone)/Items/Item0");
    HUDEventListner::runCar = true;
    const glm::vec2 target = glm::vec2(item->transform()->position());
    Place(target - glm::vec2(0, 3), 0);  // three units below it, nose up
    ctx.WaitSeconds(1.5f);
    EXPECT_EQ(level->score, 1);
    EXPECT_TRUE(item->GetComponent<CollectableHandler>()->startAnim);
}

}  // namespace
}  // namespace tamsolo::test

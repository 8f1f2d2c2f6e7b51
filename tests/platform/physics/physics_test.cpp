/*
 * Runs small 2D physics scenes in a headless host and checks contacts, resting places, ray hits
 * and drawn positions. The fixture's helpers build the objects, the host is advanced by a known
 * time, and the expected numbers follow from sizes and speeds. ContactProbe components write what
 * they hear into one shared journal, which SetUp empties. A test that loops over cases therefore
 * drops the host and calls SetUp again before each scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/headless_host.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/register_physics_types.h"
#include "platform/physics/rigidbody_2d.h"

namespace tamsolo::test {
namespace {

// One list for the whole process, so lines from different probes keep the order in which their
// hooks ran.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

/// Writes every contact it hears as "<own object> enter|exit|hit|part <other object>:<other tag>" and
/// then does what it was told to.
class ContactProbe : public Component {
public:
    enum class Then { Nothing, DestroyOther, DestroySelf, HideOther };
    // Applies to every hook that goes through Note, exits and partings included, not just the
    // first contact.
    Then then = Then::Nothing;

    void OnTriggerEnter2D(Collider2D& other) override { Note("enter", other); }
    void OnTriggerExit2D(Collider2D& other) override { Note("exit", other); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        // Kept from the latest collision enter only; triggers and partings leave it as it was.
        lastNormal = c.normal;
        Note("hit", *c.collider);
    }
    void OnCollisionExit2D(const Collision2D& c) override { Note("part", *c.collider); }

    glm::vec2 lastNormal{0, 0};

private:
    // The line is written before the action, so names are read while both objects are still there,
    // and a probe that destroys itself still leaves its entry.
    void Note(const char* what, Collider2D& other) {
        GameObject* o = other.gameObject();
        Journal().push_back(gameObject()->name + " " + what + " " + o->name + ":" + o->tag);
        if (then == Then::DestroyOther) Destroy(o);
        if (then == Then::DestroySelf) Destroy(gameObject());
        if (then == Then::HideOther) o->SetActive(false);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SetUp runs for each test and again inside looping tests, so this has to bear being
        // called repeatedly in one process.
        RegisterPhysicsTypes();
        HeadlessHost::Options options;
        options.assetRoot = TAMSOLO_SOURCE_DIR "/tests/platform/physics/assets";
        options.frameTime = 0.02f;  // one physics step a frame
        host = std::make_unique<HeadlessHost>(options);
        Journal().clear();
    }

    GameObject* Object(const char* name, glm::vec2 at, const char* tag = "Untagged") {
        GameObject* o = host->world().CreateObject(name);
        o->tag = tag;
        o->transform()->SetPosition({at.x, at.y, 0});
        return o;
    }
    BoxCollider2D* Box(GameObject* o, glm::vec2 size, bool trigger = false) {
        auto* box = o->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return box;
    }
    // Gravity is off unless asked for: a body then keeps its starting velocity, and a test can
    // work out its position as start plus speed times time.
    Rigidbody2D* Body(GameObject* o, glm::vec2 velocity = {0, 0}, float gravityScale = 0) {
        auto* body = o->AddComponent<Rigidbody2D>();
        body->SetGravityScale(gravityScale);
        body->SetVelocity(velocity);
        return body;
    }

    std::unique_ptr<HeadlessHost> host;
};

TEST_F(PhysicsTest, BodyFromTemplateComesToRestOnAFloor) {
    // The floor is 1 high and centred at −0.5, which puts its top at y = 0.
    GameObject* floor = Object("Floor", {0, -0.5f});
    Box(floor, {20, 1});
    floor->AddComponent<ContactProbe>();
    GameObject* ball = host->Spawn("Ball");
    ASSERT_NE(ball, nullptr);
    auto* probe = ball->AddComponent<ContactProbe>();
    auto* body = ball->GetComponent<Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    // Nothing in the test sets these two values, so they must have come from the template.
    EXPECT_FLOAT_EQ(body->gravityScale(), 2);
    EXPECT_FLOAT_EQ(body->mass(), 3);

    host->Advance(3);
    // The circle's centre sits 0.25 above the object: the object rests at radius − offset.
    EXPECT_NEAR(ball->transform()->position().y, 0.25f, 0.02f);
    EXPECT_NEAR(body->velocity().y, 0, 0.01f);
    EXPECT_NEAR(probe->lastNormal.y, 1, 1e-3f);  // the floor pushes the ball up
    // Exactly one hit on each side: a ball that bounced clear of the floor would add "part" lines
    // and further hits. The order is compared too, with the floor's probe first.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Floor hit Ball(Clone):Collectable",
                                                   "Ball(Clone) hit Floor:Untagged"}))
        << testing::PrintToString(Journal());
}

TEST_F(PhysicsTest, CollidersBelowABodyMoveWithItWhateverTheirOrder) {
    Box(Object("Floor", {0, -0.5f}), {20, 1});
    // The cart lists its box before its body, and its wheel (a circle of radius 0.5 once scaled) is a child
    // hanging 0.75 below it: the cart rests on the wheel, at 0.5 + 0.75 above the floor.
    GameObject* cart = host->Spawn("Cart");
    ASSERT_NE(cart, nullptr);
    auto* body = cart->GetComponent<Rigidbody2D>();
    host->Advance(3);
    EXPECT_NEAR(cart->transform()->position().y, 1.25f, 0.02f);
    // The child follows the body: 1.25 − 0.75 = 0.5, the wheel's own radius above the floor.
    EXPECT_NEAR(cart->transform()->Find("Wheel")->position().y, 0.5f, 0.02f);
    EXPECT_EQ(cart->GetComponent<BoxCollider2D>()->attachedRigidbody(), body);

    // Without its body the cart's shapes stay where they are, fixed.
    Destroy(body);
    host->Step();
    EXPECT_EQ(cart->GetComponent<BoxCollider2D>()->attachedRigidbody(), nullptr);
    // Cast straight down from above the cart. A hit at 1.5, which is 0.25 over the resting height
    // of 1.25, shows that the box can still be found and did not drop when its body went.
    RaycastHit2D hit = Physics2D::Raycast({0, 5}, {0, -1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, cart->GetComponent<BoxCollider2D>());
    EXPECT_NEAR(hit.point.y, 1.5f, 0.02f);
}

// One scene of the trigger test; at least one of the two boxes is a trigger in each, so the plane
// is never stopped by the zone.
struct TriggerCase {
    const char* name;
    bool zoneIsTrigger;
    bool moverIsTrigger;
};

TEST_F(PhysicsTest, TriggersEnterThenExitOnBothSidesAsABodyPassesThrough) {
    const TriggerCase cases[] = {
        {"fixed trigger zone", true, false},
        {"trigger on the moving body", false, true},
        {"both triggers", true, true},
    };
    for (const TriggerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp builds the new host before it assigns it, so without this reset the old world
        // would still be alive while the new one is made.
        host.reset();
        SetUp();
        GameObject* zone = Object("Zone", {0, 0}, "Goal");
        Box(zone, {2, 2}, c.zoneIsTrigger);
        zone->AddComponent<ContactProbe>();
        GameObject* plane = Object("Plane", {-4, 0}, "Player");
        Body(plane, {5, 0});
        Box(plane, {1, 1}, c.moverIsTrigger);
        plane->AddComponent<ContactProbe>();

        // Overlap starts when the plane's right edge passes x = −1 (at x = −1.5, after 0.5 s) and ends when
        // its left edge passes x = 1 (at 1.5, after 1.1 s).
        host->Advance(0.45f);
        EXPECT_TRUE(Journal().empty());
        // At 0.45 s the plane was at x = −1.75 with its right edge at −1.25, still outside. This
        // takes it to 0.55 s and x = −1.25, where the edge at −0.75 is inside and each side has
        // written one enter.
        host->Advance(0.1f);
        EXPECT_EQ(Journal().size(), 2u);
        // At 1.05 s the plane is at x = 1.25 and its left edge, 0.75, is still inside: staying in
        // contact must add no lines. Another 0.5 s takes it well clear.
        host->Advance(0.5f);
        EXPECT_EQ(Journal().size(), 2u);
        host->Advance(0.5f);
        // The two sides are compared separately, so the test fixes the order of enter and exit on
        // each side but not which side is told first.
        std::vector<std::string> zoneSide, planeSide;
        for (const std::string& line : Journal())
            (line.starts_with("Zone") ? zoneSide : planeSide).push_back(line);
        EXPECT_EQ(zoneSide, (std::vector<std::string>{"Zone enter Plane:Player", "Zone exit Plane:Player"}));
        EXPECT_EQ(planeSide, (std::vector<std::string>{"Plane enter Zone:Goal", "Plane exit Zone:Goal"}));
    }
}

// One scene of the removal test: both coins get coinDoes, the plane gets planeDoes. The expected
// lines are compared as a sorted list, so their order here does not matter but repeats do.
struct RemovalCase {
    const char* name;
    ContactProbe::Then coinDoes;
    ContactProbe::Then planeDoes;
    std::vector<std::string> expected;
};

TEST_F(PhysicsTest, ObjectsRemovedInsideAContactHookAreNeverCalledBack) {
    // Where an object is destroyed, both sides still hear the enter and neither hears an exit.
    // Where the plane hides a coin, the coin writes nothing at all, so the plane's hook has to run
    // before the coin's, and only the plane gets an exit.
    const RemovalCase cases[] = {
        {"a coin destroys itself",
         ContactProbe::Then::DestroySelf,
         ContactProbe::Then::Nothing,
         {"Plane enter Coin:Coin", "Coin enter Plane:Player", "Plane enter Coin2:Coin",
          "Coin2 enter Plane:Player"}},
        {"the plane destroys what it meets",
         ContactProbe::Then::Nothing,
         ContactProbe::Then::DestroyOther,
         {"Plane enter Coin:Coin", "Coin enter Plane:Player", "Plane enter Coin2:Coin",
          "Coin2 enter Plane:Player"}},
        {"the plane destroys itself while it meets two coins at once",
         ContactProbe::Then::Nothing,
         ContactProbe::Then::DestroySelf,
         {"Plane enter Coin:Coin", "Coin enter Plane:Player", "Plane enter Coin2:Coin",
          "Coin2 enter Plane:Player"}},
        // A hidden coin hears nothing more, and the plane hears it leave.
        {"the plane hides what it meets",
         ContactProbe::Then::Nothing,
         ContactProbe::Then::HideOther,
         {"Plane enter Coin:Coin", "Plane exit Coin:Coin", "Plane enter Coin2:Coin",
          "Plane exit Coin2:Coin"}},
    };
    for (const RemovalCase& c : cases) {
        SCOPED_TRACE(c.name);
        host.reset();
        SetUp();
        GameObject* plane = Object("Plane", {-3, 0}, "Player");
        // In one case the coins stand one above the other, so the plane meets both in one step.
        const bool stacked = c.planeDoes == ContactProbe::Then::DestroySelf;
        // The plane's box is a trigger, so it passes through the solid coins, and contacts arrive
        // as "enter" rather than "hit".
        Box(plane, {1, 1}, true);
        Body(plane, {5, 0});
        plane->AddComponent<ContactProbe>()->then = c.planeDoes;
        // The plane's right edge starts at −2.5 and a coin's left edge is at −0.25, so the first
        // meeting comes after 2.25 / 5 = 0.45 s. A second coin at x = 3 is met at 1.05 s; one at y
        // = 0.3 is met together with the first, as the plane spans −0.5 to 0.5 in height.
        for (auto [name, at] : {std::pair{"Coin", glm::vec2(0, 0)},
                                std::pair{"Coin2", stacked ? glm::vec2(0, 0.3f) : glm::vec2(3, 0)}}) {
            GameObject* coin = Object(name, at, "Coin");
            host->world().CreateObject("Sparkle", coin);  // a child object dies with its parent too
            Box(coin, {0.5f, 0.5f});
            coin->AddComponent<ContactProbe>()->then = c.coinDoes;
        }
        host->Advance(2);
        std::vector<std::string> sorted = Journal(), expected = c.expected;
        // Within one step the two sides may come in either order.
        std::sort(sorted.begin(), sorted.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(sorted, expected) << testing::PrintToString(Journal());
    }
}

struct RayCase {
    const char* name;
    glm::vec2 origin, direction;
    float distance;
    int mask;
    bool hitTriggers;
    const char* hit;  // nullptr: nothing
    float hitDistance;
};

TEST_F(PhysicsTest, RayCastFindsTheNearestColliderOnTheAskedLayers) {
    // Distances run from the origin to the near face: the gate at 2 − 0.5 = 1.5, the wall at 5 −
    // 0.5 = 4.5 and the circle at 10 − 1 = 9. The gate is a trigger, so it counts only when
    // hitTriggers is set.
    Box(Object("Gate", {2, 0}), {1, 4}, true);
    Box(Object("Wall", {5, 0}), {1, 4});
    GameObject* far = Object("Far", {10, 0});
    // Layer 3 is matched by bit 3 of the mask, 1 << 3.
    far->layer = 3;
    far->AddComponent<CircleCollider2D>()->SetRadius(1);
    host->Step();

    const RayCase cases[] = {
        {"the wall, through the trigger", {0, 0}, {1, 0}, 100, Physics2D::kAllLayers, false, "Wall", 4.5f},
        {"the trigger when asked", {0, 0}, {1, 0}, 100, Physics2D::kAllLayers, true, "Gate", 1.5f},
        {"direction need not be a unit", {0, 0}, {20, 0}, 100, Physics2D::kAllLayers, false, "Wall", 4.5f},
        {"too short", {0, 0}, {1, 0}, 4, Physics2D::kAllLayers, false, nullptr, 0},
        {"only layer 3", {0, 0}, {1, 0}, Physics2D::kInfinity, 1 << 3, false, "Far", 9},
        {"no layer", {0, 0}, {1, 0}, 100, 0, true, nullptr, 0},
        {"away from everything", {0, 0}, {-1, 0}, 100, Physics2D::kAllLayers, true, nullptr, 0},
        {"zero direction", {0, 0}, {0, 0}, 100, Physics2D::kAllLayers, true, nullptr, 0},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, c.distance, c.mask, c.hitTriggers);
        if (!c.hit) {
            // For a miss only the false result is checked; the case's hitDistance of 0 is a
            // filler.
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->gameObject()->name, c.hit);
        EXPECT_NEAR(hit.distance, c.hitDistance, 1e-3f);
        // Every ray that hits runs towards +x and meets a left side, so the normal points back
        // along −x.
        EXPECT_NEAR(hit.normal.x, -1, 1e-3f);
    }
}

TEST_F(PhysicsTest, InterpolatedBodiesAreDrawnBetweenSteps) {
    // The fixture's host runs one step a frame, which would leave nothing to interpolate, so a
    // host with shorter frames replaces it. It gets no asset root because nothing here is spawned
    // from a template.
    host.reset();
    HeadlessHost::Options options;
    options.frameTime = 0.005f;  // four frames a step
    host = std::make_unique<HeadlessHost>(options);
    GameObject* smooth = Object("Smooth", {0, 0});
    Body(smooth, {1, 0})->SetInterpolation(RigidbodyInterpolation2D::Interpolate);
    GameObject* stepped = Object("Stepped", {0, 1});
    Body(stepped, {1, 0})->SetInterpolation(RigidbodyInterpolation2D::None);
    host->Advance(0.1f);

    std::vector<float> smoothX, steppedX;
    for (int i = 0; i < 8; ++i) {
        host->Step();
        smoothX.push_back(smooth->transform()->position().x);
        steppedX.push_back(stepped->transform()->position().x);
    }
    // Eight samples give seven differences. The interpolated body moves in each, by 0.02 / 4 =
    // 0.005. The other moves 0.02 at once in the two frames that ran a step, provided neither of
    // these is the first one sampled.
    int smoothMoves = 0, steppedMoves = 0;
    for (size_t i = 1; i < smoothX.size(); ++i) {
        smoothMoves += smoothX[i] > smoothX[i - 1] + 1e-6f;
        steppedMoves += steppedX[i] > steppedX[i - 1] + 1e-6f;
        EXPECT_NEAR(smoothX[i] - smoothX[i - 1], 0.005f, 1e-4f);  // an even pace, frame by frame
    }
    EXPECT_EQ(smoothMoves, 7);
    EXPECT_EQ(steppedMoves, 2);                  // only in frames that ran a step
    EXPECT_LE(smoothX.back(), steppedX.back());  // drawn at most one step behind
    EXPECT_GE(smoothX.back(), steppedX.back() - 0.02f);

    // A script's move in a frame that runs no step stays, and the body goes along.
    for (int i = 0; i < 4; ++i) {
        // Four frames cover one step and three frames without one. The body still travels at 1
        // unit a second, so it may be up to 0.02 past −5 after a step; the tolerance leaves room
        // for just that.
        smooth->transform()->SetPosition({-5, 0, 0});
        host->Step();
        EXPECT_NEAR(smooth->transform()->position().x, -5, 0.021f);
        EXPECT_NEAR(smooth->GetComponent<Rigidbody2D>()->position().x, -5, 0.021f);
    }
}

TEST_F(PhysicsTest, ScriptMovesAndKinematicMovesReachTheBody) {
    GameObject* o = Object("Mover", {0, 0});
    auto* body = Body(o);
    body->SetBodyType(RigidbodyType2D::Kinematic);
    body->SetInterpolation(RigidbodyInterpolation2D::None);

    o->transform()->SetPosition({3, 2, 7});  // a teleport by a script
    host->Step();
    EXPECT_NEAR(body->position().x, 3, 1e-4f);
    EXPECT_NEAR(body->position().y, 2, 1e-4f);
    EXPECT_FLOAT_EQ(o->transform()->position().z, 7);  // depth is the object's own

    // Both moves are requests: they are looked for on the transform only after the next step.
    body->MovePosition({4, 2});
    body->MoveRotation(90);
    host->Step();
    EXPECT_NEAR(o->transform()->position().x, 4, 1e-3f);
    EXPECT_NEAR(body->rotation(), 90, 1e-2f);
    EXPECT_NEAR(o->transform()->eulerAngles().z, 90, 1e-2f);
    // The first move covered 1 unit in a single step. If the speed used for it lingered, this step
    // would carry the object on to about 5.
    host->Step();
    EXPECT_NEAR(o->transform()->position().x, 4, 1e-3f);  // the move ends there
}

}  // namespace
}  // namespace tamsolo::test

/*
 * Checks how positions and directions pass between parent and child transforms, how Euler angles
 * and quaternions convert, how LookAt aims, and how seeded random draws behave. The transform
 * tests build small hierarchies in the fixture's world and compare with values worked out by hand.
 * The random test uses no fixture, so it must create a World before it draws.
 */
#include <glm/gtc/epsilon.hpp>

#include "engine_fixture.h"
#include "platform/engine/random.h"
#include "platform/engine/transform.h"

namespace tamsolo::test {
namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-4f)))
        << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}

TEST_F(EngineTest, WorldPlacementComposesThroughParents) {
    GameObject* parent = world().CreateObject("P");
    GameObject* child = world().CreateObject("C", parent);
    parent->transform()->SetLocalPosition({10, 0, 0});
    parent->transform()->SetLocalEulerAngles({0, 0, 90});
    parent->transform()->SetLocalScale({2, 2, 2});
    child->transform()->SetLocalPosition({1, 0, 0});

    // Scale comes first, then rotation, then translation: (1,0,0) doubles to (2,0,0), turns 90
    // degrees about Z to (0,2,0) and moves by 10 to (10,2,0).
    ExpectNear(child->transform()->position(), {10, 2, 0});
    ExpectNear(parent->transform()->InverseTransformPoint({10, 2, 0}), {1, 0, 0});
    ExpectNear(parent->transform()->TransformDirection({1, 0, 0}), {0, 1, 0});  // no scale in directions
    ExpectNear(parent->transform()->InverseTransformDirection({0, 1, 0}), {1, 0, 0});

    // A world position set on a child is taken back through the parent: the offset (-10,0,0)
    // unrotates to (0,10,0) and halves to a local (0,5,0).
    child->transform()->SetPosition({0, 0, 0});
    ExpectNear(child->transform()->position(), {0, 0, 0});
}

TEST_F(EngineTest, ReparentingKeepsWorldPlacementOrLocalValuesAsAsked) {
    GameObject* a = world().CreateObject("A");
    GameObject* b = world().CreateObject("B");
    GameObject* c = world().CreateObject("C");
    b->transform()->SetLocalPosition({5, 5, 0});
    c->transform()->SetLocalPosition({1, 1, 0});
    (void)a;

    c->transform()->SetParent(b->transform(), true);
    ExpectNear(c->transform()->position(), {1, 1, 0});
    ExpectNear(c->transform()->localPosition(), {-4, -4, 0});

    c->transform()->SetParent(nullptr, true);
    c->transform()->SetParent(b->transform(), false);
    ExpectNear(c->transform()->localPosition(), {1, 1, 0});
    ExpectNear(c->transform()->position(), {6, 6, 0});
    EXPECT_EQ(b->childCount(), 1);
}

TEST_F(EngineTest, EulerAnglesRoundTripInZxyOrder) {
    // Angles come back in 0 to 360, so 270 and 300 must not return as -90 and -60. X stays under
    // 90, where Y and Z would turn about the same axis.
    for (glm::vec3 e :
         {glm::vec3(10, 20, 30), glm::vec3(0, 270, 0), glm::vec3(45, 0, 300), glm::vec3(80, 10, 5)}) {
        glm::quat q = Transform::FromEuler(e);
        ExpectNear(Transform::ToEuler(q), e);
    }
    // Z first, then X, then Y: rolling 90 then yawing 90 sends right to up, forward to right.
    glm::quat q = Transform::FromEuler({0, 90, 90});
    // Yawing first would send right to (0,0,-1), which the roll then leaves alone, so this check
    // tells the two orders apart.
    ExpectNear(q * glm::vec3(1, 0, 0), {0, 1, 0});
    ExpectNear(q * glm::vec3(0, 0, 1), {1, 0, 0});
}

TEST_F(EngineTest, LookAtPointsForwardAtTheTarget) {
    GameObject* o = world().CreateObject("Eye");
    o->transform()->SetPosition({1, 1, 1});
    o->transform()->LookAt({1, 1, 5});
    ExpectNear(o->transform()->forward(), {0, 0, 1});
    o->transform()->LookAt({4, 1, 1});
    ExpectNear(o->transform()->forward(), {1, 0, 0});
    ExpectNear(o->transform()->up(), {0, 1, 0});
}

TEST(RandomTest, RangesHaveTheirBoundsAndSeedsRepeat) {
    World world;  // the draws are the world's
    Random::InitState(7);
    std::vector<int> first;
    for (int i = 0; i < 10; ++i)
        first.push_back(Random::Range(0, 1000));
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(0, 5);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 5);
        // The int range leaves out its upper bound, so 4 is the top value; 2000 draws over five
        // values make missing either end practically impossible.
        sawLow = sawLow || v == 0;
        sawHigh = sawHigh || v == 4;
        float f = Random::Range(0.25f, 0.75f);
        ASSERT_GE(f, 0.25f);
        ASSERT_LE(f, 0.75f);
        glm::vec3 p = Random::insideUnitSphere();
        ASSERT_LE(glm::length(p), 1.0001f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(Random::Range(3, 3), 3);
    // The same seed must replay the first ten draws although thousands of mixed draws came
    // between.
    Random::InitState(7);
    for (int v : first)
        EXPECT_EQ(Random::Range(0, 1000), v);
}

}  // namespace
}  // namespace tamsolo::test

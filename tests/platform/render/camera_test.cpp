/*
 * Checks how the camera maps between world, screen and viewport points, which camera counts as the
 * main one, and how perspective scales sprites. The parameterised test sets up the fixture's
 * camera from a CameraCase and sends points there and back. The tests after it pin known points by
 * hand, since a round trip alone would also pass if both directions shared the same mistake. The
 * last one steps the host and reads pixels from the drawn frame.
 */
#include <glm/gtc/epsilon.hpp>

#include "render_fixture.h"

namespace tamsolo::test {
namespace {

::testing::AssertionResult Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
    // The tolerance is absolute and applies to each component on its own, so 1e-3 means a
    // thousandth of a pixel for screen x and y but a thousandth of a unit for z.
    if (glm::all(glm::epsilonEqual(a, b, eps))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

struct CameraCase {
    const char* name;
    bool orthographic;
    glm::vec3 position;
    glm::vec3 euler;
    glm::vec4 rect;
};

class CameraConversionTest : public RenderTest, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(CameraConversionTest, ScreenAndViewportPointsRoundTrip) {
    const CameraCase& c = GetParam();
    camera->SetOrthographic(c.orthographic);
    camera->SetFieldOfView(50);
    camera->transform()->SetPosition(c.position);
    camera->transform()->SetLocalEulerAngles(c.euler);
    camera->SetRect(c.rect);
    // Scale on the camera's object does not distort its view.
    camera->transform()->SetLocalScale({3, 0.5f, 2});

    // Each z is above zero: at distance 0 a perspective view shrinks to a point, and x and y could
    // not be recovered. In OrthoRightHalf, x = 0 and x = 123 lie left of the camera's rect, so the
    // conversion must extend past the rect and not clamp.
    for (glm::vec3 screen :
         {glm::vec3(0, 0, 1), glm::vec3(123, 45, 7.5f), glm::vec3(399, 199, 30), glm::vec3(200, 100, 0.5f)}) {
        const glm::vec3 world = camera->ScreenToWorldPoint(screen);
        EXPECT_TRUE(Near(camera->WorldToScreenPoint(world), screen));
        // z is the distance in front of the camera.
        const glm::vec3 local = glm::vec3(camera->worldToCameraMatrix() * glm::vec4(world, 1));
        EXPECT_NEAR(local.z, screen.z, 1e-3f);
    }
    // In PerspectiveTurned the camera looks towards negative z from z = -3, so (1, 2, 3) is behind
    // it; the round trip has to hold for negative distances too.
    for (glm::vec3 world : {glm::vec3(1, 2, 3), glm::vec3(-4, 0.5f, 8)}) {
        EXPECT_TRUE(Near(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(world)), world, 2e-3f));
    }
    // The view's centre is viewport (0.5, 0.5) straight ahead.
    const glm::vec3 ahead = c.position + camera->transform()->forward() * 10.0f;
    EXPECT_TRUE(Near(camera->WorldToViewportPoint(ahead), {0.5f, 0.5f, 10}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CameraConversionTest,
    ::testing::Values(CameraCase{"OrthoPlain", true, {0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1}},
                      CameraCase{"OrthoMovedTurned", true, {3, -2, -5}, {10, 30, 15}, {0, 0, 1, 1}},
                      CameraCase{"OrthoRightHalf", true, {0, 0, -10}, {0, 0, 0}, {0.5f, 0, 0.5f, 1}},
                      CameraCase{"PerspectivePlain", false, {0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1}},
                      CameraCase{"PerspectiveTurned", false, {1, 2, -3}, {-20, 135, 5}, {0, 0, 1, 1}},
                      CameraCase{
                          "PerspectiveLowerQuarter", false, {0, 1, 0}, {5, 0, 0}, {0.25f, 0, 0.5f, 0.5f}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(RenderTest, KnownPointsLandOnTheEdgesOfTheView) {
    // Orthographic size 5 on a 2:1 screen: the view is 20×10 units; screen origin is the bottom left.
    EXPECT_TRUE(Near(camera->WorldToScreenPoint({0, 0, 0}), {200, 100, 10}));
    // Half the view is 10×5 units, so this is the bottom left corner: x = 200 - 10·20 = 0, y = 100
    // - 5·20 = 0, and z = 0 - (-10) = 10.
    EXPECT_TRUE(Near(camera->WorldToScreenPoint({-10, -5, 0}), {0, 0, 10}));
    EXPECT_TRUE(Near(camera->WorldToViewportPoint({10, 5, 0}), {1, 1, 10}));

    // Perspective 60°: at distance d the view's top edge is d·tan(30°) above the axis.
    camera->SetOrthographic(false);
    camera->SetFieldOfView(60);
    const float top = 10 * std::tan(glm::radians(30.0f));
    // top is about 5.77; the 2:1 screen makes the right edge twice that, about 11.55.
    EXPECT_TRUE(Near(camera->WorldToViewportPoint({2 * top, top, 0}), {1, 1, 10}));
    EXPECT_TRUE(Near(camera->WorldToScreenPoint({0, -top, 0}), {200, 0, 10}));
}

TEST_F(RenderTest, MainCameraIsTheTaggedOneElseTheFirstEnabled) {
    GameObject* other = world().CreateObject("Other");
    Camera* second = other->AddComponent<Camera>();
    world().CreateObject("Spare")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);

    camera->gameObject()->tag = "Untagged";
    other->tag = "MainCamera";
    // The fixture's camera is still enabled and was created first, so only the tag can make the
    // second one win.
    EXPECT_EQ(Camera::main(), second);

    other->tag = "Untagged";
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    // A camera on an inactive object is passed over just like a disabled one, which leaves Spare.
    other->SetActive(false);
    EXPECT_NE(Camera::main(), nullptr);
    EXPECT_EQ(Camera::main()->gameObject()->name, "Spare");
}

TEST_F(RenderTest, PerspectiveSpritesShrinkWithDistance) {
    camera->SetOrthographic(false);
    camera->SetFieldOfView(90);  // at distance 10 the screen's half height is 10 units = 100 px
    AddSprite("Near", Solid(40, 40, Color::Red()), {-5, 0, 0});    // 2 units at 10: 20 px wide
    AddSprite("Far", Solid(40, 40, Color::Green()), {10, 0, 10});  // at 20: 10 px wide, centre x 250
    // This sprite is 10 units behind the camera and added last. Projected without a check on the
    // sign of its distance, it would lie in white over the sampled pixels.
    AddSprite("Behind", Solid(400, 400, Color::White()), {0, 0, -20});
    host->Step();
    EXPECT_TRUE(ColorNear(host->Pixel(150, 100), Color::Red()));
    EXPECT_TRUE(ColorNear(host->Pixel(159, 100), Color::Red()));
    EXPECT_TRUE(ColorNear(host->Pixel(162, 100), kBackground));
    EXPECT_TRUE(ColorNear(host->Pixel(250, 100), Color::Green()));
    EXPECT_TRUE(ColorNear(host->Pixel(257, 100), kBackground));
}

}  // namespace
}  // namespace tamsolo::test

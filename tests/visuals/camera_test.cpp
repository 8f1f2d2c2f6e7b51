/*
 * Builds small scenes around the camera components, steps them by whole frames and compares the
 * result with numbers worked out from the set-up. Settings are mostly written between adding a
 * component and the next step, so the first frame already runs with them. Where a test calls
 * Start, it does so before creating objects, because Start throws the old world away. The two
 * table tests destroy their objects after each case, so that one case cannot disturb the next.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "core/toolbox.h"
#include "persistence/db.h"
#include "platform/engine/log.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "visuals/cam_color.h"
#include "visuals/camera_shake.h"
#include "visuals/look_toward_cam.h"
#include "visuals/player_camera.h"
#include "visuals/target_indicator.h"
#include "visuals_fixture.h"

namespace tamsolo::test {
namespace {

// One object position and the icon expected for it. Angle 0 goes with an object to the left, −90
// with one above and −180 with one to the right.
struct IndicatorCase {
    const char* name;
    glm::vec3 at;
    bool shown;
    float iconX;  // NAN: not checked
    float angle;  // about the screen axis, in (−360, 0]
};

TEST_F(VisualsTest, IndicatorSitsAtTheEdgeAndPointsAtAnObjectOutOfView) {
    Start(0.25f, 1080, 1920);
    GameObject* eye = Object("Eye", {0, 0, -10});
    eye->tag = "MainCamera";
    eye->AddComponent<Camera>();  // orthographic, 10 units high: 5.625 wide on this screen
    Object("Canvas")->AddComponent<Canvas>();

    // The view is 10 × 1080 / 1920 = 5.625 wide, so its right border lies at x = 2.8125, and an
    // object exactly there still counts as in view. An icon for an object at the side stops 20
    // pixels from the edge, at x = 20 or 1060; for one straight above it stays in the middle, at
    // 540.
    const IndicatorCase cases[] = {
        {"inside the view", {1, 1, 0}, false, NAN, 0},
        {"exactly on the right border", {2.8125f, 0, 0}, false, NAN, 0},
        {"straight above", {0, 20, 0}, true, 540, -90},
        {"to the right", {20, 0, 0}, true, 1080 - 20, -180},
        {"far to the left", {-50, 0, 0}, true, 20, 0},
    };
    for (const IndicatorCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* star = Object("Star", c.at);
        auto* indicator = star->AddComponent<TargetIndicator>();
        indicator->m_edgeBuffer = 20;
        Step();
        ASSERT_TRUE(indicator->m_icon);
        GameObject* icon = indicator->m_icon->gameObject();
        EXPECT_EQ(icon->name, "Star: OTI icon");
        EXPECT_EQ(icon->activeSelf(), c.shown);
        EXPECT_EQ(indicator->m_outOfScreen, c.shown);
        if (!std::isnan(c.iconX)) {
            EXPECT_NEAR(icon->transform()->position().x, c.iconX, 1e-2f);
        }
        float angle = icon->transform()->eulerAngles().z;
        // Brings a positive reading into the range of the table: 270 becomes −90 and 180 becomes
        // −180, while 0 stays.
        if (angle > 0) angle -= 360;
        EXPECT_NEAR(angle, c.angle, 1e-2f);
        // The handle is taken while the icon still exists, since a plain pointer could not be
        // tested once the object is gone.
        Ref<GameObject> iconRef(icon);
        Destroy(star);
        Step();
        EXPECT_FALSE(iconRef) << "the icon goes with its target";
    }
}

TEST_F(VisualsTest, BackgroundColourIsRememberedInTheRecordAsTheNextOne) {
    Start(0.02f);  // all within the boot scene's first second
    ctx->WriteReturningPlayer();
    ctx->LoadScene(0);
    Step(2);
    ASSERT_NE(Toolbox::DB(), nullptr);
    // Each call makes a new camera, so its colour comes from the index stored at that moment. The
    // list is filled before the step, which gives the component a frame to pick from it.
    auto makeCamera = [this] {
        GameObject* o = Object("Sky");
        o->AddComponent<Camera>();
        auto* colours = o->AddComponent<CamColor>();
        colours->col = {Color::Red(), Color::Green(), Color::Blue()};
        Step();
        return colours;
    };
    auto background = [](CamColor* c) { return c->GetComponent<Camera>()->backgroundColor(); };

    CamColor* first = makeCamera();
    EXPECT_EQ(background(first), Color::Red());
    // The change is meant for the next camera: this one stays red, while the record moves on to
    // index 1, which a new camera reads as green.
    first->ChangeColor();
    EXPECT_EQ(background(first), Color::Red());
    Step();
    EXPECT_EQ(ctx->SavedRecord().lastSelectedBgColor, 1);
    EXPECT_EQ(background(makeCamera()), Color::Green());

    // A stored index beyond the list shows the first colour and says so.
    Toolbox::DB()->prefs.lastSelectedBgColor = 7;
    EXPECT_EQ(background(makeCamera()), Color::Red());
    // Other messages may stand around this one, so the whole log is searched and one match is
    // enough.
    bool told = false;
    for (const Log::Line& line : ctx->log().Lines())
        told |= line.text.find("CamColor: stored colour 7") != std::string::npos;
    EXPECT_TRUE(told);
}

TEST_F(VisualsTest, ShakeJittersForItsDurationThenRestsWhereItStood) {
    Start(0.02f);
    GameObject* rig = Object("Rig");
    GameObject* eye = Object("Eye", {0, 0, 0}, rig);
    eye->transform()->SetLocalPosition({1, 2, -10});
    // Added only after the eye has been placed, so that (1, 2, −10) is the position the shake
    // starts from and must return to.
    auto* shake = eye->AddComponent<CameraShake>();
    shake->shakeDuration = 0.5f;
    int jittered = 0;
    // 0.5 s at 0.02 s a frame gives 25 jittering frames; the other 15 show that the shake has
    // stopped. The count may be off by one, because the remaining time is a sum of rounded floats.
    for (int i = 0; i < 40; ++i) {
        Step();
        jittered += eye->transform()->localPosition() != glm::vec3(1, 2, -10);
        EXPECT_LE(glm::length(eye->transform()->localPosition() - glm::vec3(1, 2, -10)), 0.7f + 1e-5f);
    }
    EXPECT_NEAR(jittered, 25, 1);
    // Compared exactly: the offsets must not add up to a drift, however small.
    EXPECT_EQ(eye->transform()->localPosition(), glm::vec3(1, 2, -10));
    EXPECT_EQ(shake->shakeDuration, 0);
}

TEST_F(VisualsTest, FacesTheMainCameraWhereverItGoes) {
    GameObject* eye = Object("Eye", {0, 0, -10});
    eye->AddComponent<Camera>();
    GameObject* sign = Object("Sign", {0, 0, 0});
    sign->AddComponent<LookTowardCam>();
    Step();
    EXPECT_NEAR(sign->transform()->forward().z, -1, 1e-4f);
    // From the sign at the origin, the camera now lies along +x instead of −z, so one frame later
    // the forward vector must be (1, 0, 0).
    eye->transform()->SetPosition({10, 0, 0});
    Step();
    EXPECT_NEAR(sign->transform()->forward().x, 1, 1e-4f);
}

// Values beyond a full turn are moved by 360 once and then clamped: −370 becomes −10, and 50 is
// cut to 30. The last case shows that it is one turn only, as −725 becomes −365 and not −5.
TEST_F(VisualsTest, ClampAngleWrapsOneTurnThenClamps) {
    EXPECT_FLOAT_EQ(PlayerCamera::ClampAngle(-370, -400, 400), -10);
    EXPECT_FLOAT_EQ(PlayerCamera::ClampAngle(370, -400, 400), 10);
    EXPECT_FLOAT_EQ(PlayerCamera::ClampAngle(50, -20, 30), 30);
    EXPECT_FLOAT_EQ(PlayerCamera::ClampAngle(-725, -1000, 1000), -365);
}

struct FollowCase {
    const char* name;
    glm::vec2 velocity;
    int wallMask;  // the camera's line-of-sight mask; the wall is on layer 8
    float behind;  // distance from the pivot after settling
};

TEST_F(VisualsTest, FollowCameraSettlesBehindItsTargetAndComesCloserPastAWall) {
    Start(0.02f);
    // The wall stands there in both cases and only the mask differs. It is 1 wide and centred at x
    // = −4, so its face towards the target is at −3.5, and that is where the camera stops instead
    // of at 10.
    const FollowCase cases[] = {
        {"resting target, clear view", {0, 0}, 0, 10},
        {"resting target, wall in the way", {0, 0}, 1 << 8, 3.5f},
    };
    for (const FollowCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* plane = Object("Plane");
        auto* body = plane->AddComponent<Rigidbody2D>();
        body->SetGravityScale(0);
        body->SetVelocity(c.velocity);
        GameObject* wall = Object("Wall", {-4, 0, 0});
        wall->layer = 8;
        wall->AddComponent<BoxCollider2D>()->SetSize({1, 10});

        GameObject* eye = Object("Eye");
        eye->transform()->SetEulerAngles({0, 90, 0});  // looking along +x, so the camera stands towards −x
        auto* follow = eye->AddComponent<PlayerCamera>();
        follow->target = plane->transform();
        follow->lineOfSightMask = c.wallMask;
        follow->targetOffset = {0, 0, 0};
        // 300 frames of 0.02 s are 6 s, time enough for the smoothed motion to die down.
        Step(300);
        const glm::vec3 angles = eye->transform()->eulerAngles();
        EXPECT_NEAR(angles.y, 90, 0.05f);
        // An angle just below zero may read as 359.99; the remainder turns that into −0.01, so the
        // comparison with 0 works from both sides.
        EXPECT_NEAR(std::remainder(angles.x, 360.0f), 0, 0.05f);
        EXPECT_NEAR(std::remainder(angles.z, 360.0f), 0, 0.05f);  // no sway at rest
        EXPECT_NEAR(eye->transform()->position().x, -c.behind, 0.05f);
        Destroy(plane);
        Destroy(wall);
        Destroy(eye);
        Step();
    }
}

TEST_F(VisualsTest, FollowCameraSwaysWithItsTargetsSpeed) {
    Start(0.02f);
    GameObject* plane = Object("Plane");
    auto* body = plane->AddComponent<Rigidbody2D>();
    body->SetGravityScale(0);
    body->SetVelocity({0, 3});
    GameObject* eye = Object("Eye");
    auto* follow = eye->AddComponent<PlayerCamera>();
    follow->target = plane->transform();
    float widest = 0;
    for (int i = 0; i < 200; ++i) {
        Step();
        // The roll swings to both sides, so its size is what counts. At speed 3 the peak may reach
        // 0.25 × 3 = 0.75, and the lower bound shows that it sways at all.
        widest = std::max(widest, std::abs(follow->zSmooth));
    }
    EXPECT_GT(widest, 0.1f);
    EXPECT_LT(widest, 0.25f * 3 + 1e-3f);  // the roll's wave is ±0.25° per unit of speed
    EXPECT_NEAR(eye->transform()->position().y, plane->transform()->position().y, 0.5f);
}

}  // namespace
}  // namespace tamsolo::test

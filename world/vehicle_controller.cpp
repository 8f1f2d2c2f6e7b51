/*
 * Steers the plane in fixed steps: it eases speed and turn towards what the input asks, adds a
 * turn away from the edge, and cuts motion that would leave the bounds. The result goes to the
 * rigid body that Start looked up, or straight to the transform if there is none. Speed, turn and
 * heading persist between steps, which is what makes the motion smooth. Enabling claims the arrows
 * from the focus navigator and disabling gives them back.
 */
#include "world/vehicle_controller.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "audio/sound_manager.h"
#include "core/hud_event_listner.h"
#include "core/toolbox.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/camera.h"
#include "platform/ui/focus_navigator.h"
#include "visuals/camera_shake.h"

namespace tamsolo {

namespace {

// Heading 0 gives (0, 1), up, and 90 gives (-1, 0), left, in keeping with counter-clockwise
// angles.
glm::vec2 Forward(float headingDegrees) {
    const float a = glm::radians(headingDegrees);
    return {-std::sin(a), std::cos(a)};
}

// The signed angle (degrees, counter-clockwise positive) from direction a to direction b.
float SignedAngle(glm::vec2 a, glm::vec2 b) {
    return glm::degrees(std::atan2(a.x * b.y - a.y * b.x, glm::dot(a, b)));
}

}  // namespace

void VehicleController::describe(Type<VehicleController>& t) {
    t.field("speed", &VehicleController::speed)
        .field("turnSpeed", &VehicleController::turnSpeed)
        .field("response", &VehicleController::response)
        .field("wallMargin", &VehicleController::wallMargin)
        .field("bounds", &VehicleController::bounds)
        .field("bumpSound", &VehicleController::bumpSound);
}

void VehicleController::Start() {
    body = gameObject()->GetComponent<Rigidbody2D>();
    heading = transform()->eulerAngles().z;
}

void VehicleController::OnEnable() {
    FocusNavigator* focus = FocusNavigator::Current();
    if (!focus) return;
    focus->ClaimArrows();
    if (focus->scan() != FocusNavigator::Scan::Off) {
        focus->ClaimPress();
        // Remembers that the press was claimed, so OnDisable releases it even if the scan mode has
        // changed since, and does not release what was never claimed.
        pressClaimed_ = true;
    }
}

void VehicleController::OnDisable() {
    // Cleared before the early return, so the plane does not come back circling when there is no
    // navigator.
    switchTurning_ = false;
    FocusNavigator* focus = FocusNavigator::Current();
    if (!focus) return;
    focus->ReleaseArrows();
    if (pressClaimed_) focus->ReleasePress();
    pressClaimed_ = false;
}

void VehicleController::Update() {
    if (pressClaimed_ && FocusNavigator::PressKeyDown()) switchTurning_ = !switchTurning_;
}

int VehicleController::SteerInput() {
    const bool left = Input::GetKey(KeyCode::LeftArrow);
    const bool right = Input::GetKey(KeyCode::RightArrow);
    if (left != right) return right ? 1 : -1;
    // Both keys together cancel out and also override the display's arrows.
    if (left && right) return 0;
    return HUDEventListner::steerCar;
}

// With the default bounds, a plane at (14, 0) heading up is 1.5 units into the 2.5 unit margin, so
// depth is 0.6. The centre lies 90 degrees to its left, and the result is 0.6 * 1.5 * 120 = 108
// degrees a second counter-clockwise.
float VehicleController::WallTurn(glm::vec2 p, float headingDegrees) const {
    // How deep into the margin the plane is, 0 (outside it) to 1 (at the edge), on the nearest side.
    const float depth = std::max({bounds.x + wallMargin - p.x, p.x - (bounds.z - wallMargin),
                                  bounds.y + wallMargin - p.y, p.y - (bounds.w - wallMargin), 0.0f}) /
                        std::max(wallMargin, 0.01f);
    if (depth <= 0) return 0;
    const glm::vec2 centre{(bounds.x + bounds.z) / 2, (bounds.y + bounds.w) / 2};
    const glm::vec2 home = centre - p;
    // At the centre itself there is no direction home, and normalising a zero vector would give
    // NaN.
    if (glm::length(home) < 1e-4f) return 0;
    const float off = SignedAngle(Forward(headingDegrees), glm::normalize(home));
    // Facing inwards already: leave it to the child.
    if (std::abs(off) < 60) return 0;
    // The factor 1.5 lets the edge win over the child: at full depth it gives 180 against a
    // steering turn of 120, leaving 60 inwards.
    const float strength = std::min(1.0f, depth) * 1.5f * turnSpeed;
    return off > 0 ? strength : -strength;
}

void VehicleController::FixedUpdate() {
    const float dt = Time::fixedDeltaTime();
    // With response 4 and a step of 0.02 seconds this is 0.08 of the gap per step. The cap at 1
    // stops a long step from overshooting the wanted value.
    const float blend = std::min(1.0f, response * dt);
    const float wantedSpeed = HUDEventListner::runCar ? speed : 0.0f;
    currentSpeed += (wantedSpeed - currentSpeed) * blend;

    Transform* tr = transform();
    glm::vec2 p = body ? body->position() : glm::vec2(tr->position());
    // The body's own rotation is read back each step, so a turn it got from physics is kept.
    if (body) heading = body->rotation();
    // Right turns clockwise; the edge turns the plane back whatever the child does.
    float wantedTurn = -static_cast<float>(switchTurning_ ? 1 : SteerInput()) * turnSpeed;
    // A plane that is almost at rest is not turned by the edge, which would make it spin on the
    // spot.
    if (currentSpeed > 0.05f) wantedTurn += WallTurn(p, heading);
    currentTurn += (wantedTurn - currentTurn) * blend;
    heading = std::fmod(heading + currentTurn * dt, 360.0f);  // where the body will face after this step

    glm::vec2 velocity = Forward(heading) * currentSpeed;
    // A hard stop at the edge: the part of the motion that leads out is dropped, the rest slides along.
    const glm::vec2 next = p + velocity * dt;
    bool edge = false;
    // Testing the direction as well as the place lets a plane that is already outside fly back in.
    if ((next.x < bounds.x && velocity.x < 0) || (next.x > bounds.z && velocity.x > 0)) {
        velocity.x = 0;
        edge = true;
    }
    if ((next.y < bounds.y && velocity.y < 0) || (next.y > bounds.w && velocity.y > 0)) {
        velocity.y = 0;
        edge = true;
    }
    // touching still holds the last step's result here, so the bump comes on first contact and not
    // on each step spent sliding along the edge.
    if (edge && !touching) Bump();
    touching = edge;

    if (body) {
        body->SetVelocity(velocity);
        body->SetAngularVelocity(currentTurn);
    } else {
        // Keeps the transform's z, since the flight is worked out in x and y only.
        tr->SetPosition(glm::vec3(p + velocity * dt, tr->position().z));
        tr->SetRotation(glm::angleAxis(glm::radians(heading), glm::vec3(0, 0, 1)));
    }
}

// The sound and the camera shake do not depend on each other; either is left out when its parts
// are absent.
void VehicleController::Bump() {
    if (SoundManager* sound = Toolbox::Soundmanager(); sound && bumpSound) sound->PlaySound(bumpSound);
    if (Camera* cam = Camera::main()) {
        if (auto* shake = cam->gameObject()->GetComponent<CameraShake>()) shake->shakeDuration = 0.3f;
    }
}

}  // namespace tamsolo

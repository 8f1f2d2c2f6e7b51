/*
 * Ties a game object to a Box2D body. Enabling creates the body from the stored settings and pulls
 * in the colliders that belong to it; disabling saves the velocities, removes the body and lets
 * the colliders attach anew. BeforeStep must run ahead of a physics step and AfterStep behind it:
 * the one takes over script moves and turns move targets into velocities, the other restores
 * velocities and records the new pose. Interpolate then places the transform between the last two
 * poses.
 */
#include "platform/physics/rigidbody_2d.h"

#include <box2d/box2d.h>

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_world_2d.h"

namespace tamsolo {

namespace {
b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}
}  // namespace

void Rigidbody2D::describe(Type<Rigidbody2D>& t) {
    t.property("bodyType", &Rigidbody2D::bodyType, &Rigidbody2D::SetBodyType)
        .property("gravityScale", &Rigidbody2D::gravityScale, &Rigidbody2D::SetGravityScale)
        .property("mass", &Rigidbody2D::mass, &Rigidbody2D::SetMass)
        .property("drag", &Rigidbody2D::drag, &Rigidbody2D::SetDrag)
        .property("angularDrag", &Rigidbody2D::angularDrag, &Rigidbody2D::SetAngularDrag)
        .property("freezeRotation", &Rigidbody2D::freezeRotation, &Rigidbody2D::SetFreezeRotation)
        .property("interpolation", &Rigidbody2D::interpolation, &Rigidbody2D::SetInterpolation)
        .property("velocity", &Rigidbody2D::velocity, &Rigidbody2D::SetVelocity)
        .property("angularVelocity", &Rigidbody2D::angularVelocity, &Rigidbody2D::SetAngularVelocity);
}

Rigidbody2D::~Rigidbody2D() {
    // A world that is torn down frees objects without OnDisable.
    DestroyBody(false);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType_ = type;
    if (body_) {
        body_->SetType(ToB2(type));
        // SetType makes Box2D recompute the mass from the shapes, so mass_ has to be applied
        // again.
        ApplyMass();
    }
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetMass(float mass) {
    // Box2D replaces a mass of zero or less with 1, so such values become a tiny positive mass
    // instead.
    mass_ = mass > 0 ? mass : 1e-4f;
    ApplyMass();
}

void Rigidbody2D::SetDrag(float drag) {
    drag_ = drag;
    if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    if (body_) body_->SetAngularDamping(drag);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (body_) {
        body_->SetFixedRotation(freeze);
        ApplyMass();
    }
}

glm::vec2 Rigidbody2D::velocity() const {
    if (!body_) return velocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(const glm::vec2& v) {
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? glm::degrees(body_->GetAngularVelocity()) : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(glm::radians(degreesPerSecond));
}

glm::vec2 Rigidbody2D::position() const {
    if (body_) return {body_->GetPosition().x, body_->GetPosition().y};
    return transform() ? PoseSync::Read(*transform()).position : glm::vec2(0);
}

float Rigidbody2D::rotation() const {
    if (body_) return glm::degrees(body_->GetAngle());
    return transform() ? glm::degrees(PoseSync::Read(*transform()).angle) : 0.0f;
}

void Rigidbody2D::MovePosition(const glm::vec2& p) {
    // Only stored here: BeforeStep uses it up, and a second call before that replaces the first.
    moveTarget_ = p;
}

void Rigidbody2D::MoveRotation(float degrees) {
    rotationTarget_ = glm::radians(degrees);
}

void Rigidbody2D::AddForce(const glm::vec2& force, ForceMode2D mode) {
    // Without a body the force is dropped, not kept for later as a velocity is.
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
    else
        body_->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyAngularImpulse(torque, true);
    else
        body_->ApplyTorque(torque, true);
}

void Rigidbody2D::OnEnable() {
    CreateBody();
}

void Rigidbody2D::OnDisable() {
    DestroyBody(true);
}

void Rigidbody2D::CreateBody() {
    if (body_) return;
    system_ = &PhysicsWorld2D::Install(World::Current());
    const Pose2D pose = sync_.Take(*transform());
    b2BodyDef def;
    def.type = ToB2(bodyType_);
    def.position.Set(pose.position.x, pose.position.y);
    def.angle = pose.angle;
    def.linearVelocity.Set(velocity_.x, velocity_.y);
    def.angularVelocity = glm::radians(angularVelocity_);
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.fixedRotation = freezeRotation_;
    def.gravityScale = gravityScale_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = system_->b2().CreateBody(&def);
    // Equal poses keep the first Interpolate from sweeping in from the origin.
    previous_ = current_ = pose;
    system_->Add(*this);
    ApplyMass();
    // Colliders that came to life before this body (or under it) move onto it.
    for (Collider2D* c : gameObject()->GetComponentsInChildren<Collider2D>()) {
        // The nearest-body test leaves alone the colliders of a nested Rigidbody2D. body_ is set
        // by now, which Attach needs to accept this body.
        if (c->wanted_ && c->attached_ != this &&
            c->gameObject()->GetComponentInParent<Rigidbody2D>() == this) {
            c->Detach();
            c->Attach();
        }
    }
}

void Rigidbody2D::DestroyBody(bool reattachColliders) {
    if (!body_) return;
    std::vector<Collider2D*> colliders;
    // Detach erases the collider from colliders_, so the loop walks a swapped-out list; it also
    // needs body_ alive to destroy the fixtures.
    colliders.swap(colliders_);
    for (Collider2D* c : colliders)
        c->Detach();
    // Read while the body still exists, so a later CreateBody resumes at the same speed.
    velocity_ = velocity();
    angularVelocity_ = angularVelocity();
    system_->Remove(*this);
    system_->b2().DestroyBody(body_);
    // Cleared before the colliders attach again, or Attach could choose the destroyed body.
    body_ = nullptr;
    if (!reattachColliders) return;
    for (Collider2D* c : colliders)
        if (c->wanted_) c->Attach();
}

void Rigidbody2D::ApplyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // ResetMassData takes mass and inertia from the shapes, then both are scaled: shapes with mass
    // 2 and inertia 4 on a body of mass 3 give factor 1.5 and inertia 6. Shapes without mass leave
    // inertia 0, so torque cannot turn the body.
    body_->ResetMassData();
    b2MassData data;
    body_->GetMassData(&data);
    // The shapes give the spread of the mass; the body's own mass sets how much there is.
    const float factor = data.mass > 0 ? mass_ / data.mass : 0;
    data.I = data.mass > 0 ? data.I * factor : 0;
    data.mass = mass_;
    body_->SetMassData(&data);
}

bool Rigidbody2D::FollowScriptMove() {
    if (!sync_.Moved(*transform())) return false;
    // A script placed the object: the body goes there at once.
    const Pose2D pose = sync_.Take(*transform());
    body_->SetTransform(b2Vec2(pose.position.x, pose.position.y), pose.angle);
    body_->SetAwake(true);
    // Both poses jump, so Interpolate does not draw a slide from the old place to the new.
    previous_ = current_ = pose;
    return true;
}

void Rigidbody2D::BeforeStep(float dt) {
    // Comes first so that the velocities below are worked out from the place a script chose.
    FollowScriptMove();
    moving_ = moveTarget_ || rotationTarget_;
    if (!moving_) return;
    velocityBeforeMove_ = {body_->GetLinearVelocity().x, body_->GetLinearVelocity().y};
    angularBeforeMove_ = body_->GetAngularVelocity();
    if (moveTarget_) {
        // The speed that covers the distance in one step: 0.1 units with dt 0.02 gives 5 units per
        // second.
        const b2Vec2 v = (1 / dt) * (b2Vec2(moveTarget_->x, moveTarget_->y) - body_->GetPosition());
        body_->SetLinearVelocity(v);
    }
    if (rotationTarget_) {
        // The remainder picks the shorter way round: from 350 to 10 degrees is a turn of 20, not
        // -340.
        const float turn = std::remainder(*rotationTarget_ - body_->GetAngle(), 2 * glm::pi<float>());
        body_->SetAngularVelocity(turn / dt);
    }
    body_->SetAwake(true);
    moveTarget_.reset();
    rotationTarget_.reset();
}

void Rigidbody2D::AfterStep() {
    // Both velocities return to their values before the step, so a move leaves no speed behind;
    // changes the step made to them are dropped too.
    if (moving_) {
        body_->SetLinearVelocity(b2Vec2(velocityBeforeMove_.x, velocityBeforeMove_.y));
        body_->SetAngularVelocity(angularBeforeMove_);
        moving_ = false;
    }
    previous_ = current_;
    current_ = {{body_->GetPosition().x, body_->GetPosition().y}, body_->GetAngle()};
    if (interpolation_ == RigidbodyInterpolation2D::None) sync_.Write(*transform(), current_);
}

void Rigidbody2D::Interpolate(float alpha) {
    // A frame without a step must not undo a move a script made since the last one.
    if (interpolation_ != RigidbodyInterpolation2D::Interpolate || FollowScriptMove()) return;
    Pose2D pose;
    pose.position = previous_.position + (current_.position - previous_.position) * alpha;
    // The angle also takes the shorter way: from 3.1 to -3.1 radians at alpha 0.5 gives about
    // 3.14, not 0.
    pose.angle =
        previous_.angle + std::remainder(current_.angle - previous_.angle, 2 * glm::pi<float>()) * alpha;
    sync_.Write(*transform(), pose);
}

}  // namespace tamsolo

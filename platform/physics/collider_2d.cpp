/*
 * Turns a collider's settings into a Box2D fixture and keeps it on the right body. Enabling leads
 * to Attach, which takes the nearest Rigidbody2D if its body exists, or else makes a static body
 * for this collider alone, then expresses the shape in that body's frame and has the subclass
 * create the fixture. Detach undoes this, and a setter on a live shape runs both. Rigidbody2D
 * calls the same pair when its own body appears or goes, which is how colliders change owner.
 */
#include "platform/physics/collider_2d.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/physics/physics_world_2d.h"
#include "platform/physics/rigidbody_2d.h"

namespace tamsolo {

void Collider2D::describe(Type<Collider2D>& t) {
    t.property("offset", &Collider2D::offset, &Collider2D::SetOffset)
        .property("isTrigger", &Collider2D::isTrigger, &Collider2D::SetIsTrigger)
        .property("density", &Collider2D::density, &Collider2D::SetDensity)
        .property("friction", &Collider2D::friction, &Collider2D::SetFriction)
        .property("bounciness", &Collider2D::bounciness, &Collider2D::SetBounciness);
}

Collider2D::~Collider2D() {
    wanted_ = false;
    Detach();
}

void Collider2D::SetOffset(const glm::vec2& offset) {
    offset_ = offset;
    Refresh();
}

void Collider2D::SetIsTrigger(bool trigger) {
    isTrigger_ = trigger;
    Refresh();
}

void Collider2D::SetDensity(float density) {
    density_ = density;
    Refresh();
}

void Collider2D::SetFriction(float friction) {
    friction_ = friction;
    Refresh();
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    Refresh();
}

void Collider2D::Refresh() {
    // Without a fixture there is nothing to rebuild; the next Attach reads the stored settings.
    if (!fixture_) return;
    Detach();
    Attach();
}

void Collider2D::OnEnable() {
    wanted_ = true;
    Attach();
}

void Collider2D::OnDisable() {
    wanted_ = false;
    Detach();
}

void Collider2D::Attach() {
    if (fixture_ || !wanted_) return;
    system_ = &PhysicsWorld2D::Install(World::Current());
    Rigidbody2D* body = gameObject()->GetComponentInParent<Rigidbody2D>();
    if (body && !body->body_) body = nullptr;  // not alive yet: it takes this collider over when it is

    Transform& own = *transform();
    b2Body* target = nullptr;
    Pose2D bodyPose;
    if (body) {
        target = body->body_;
        bodyPose = PoseSync::Read(*body->transform());
    } else {
        // Take also records the transform, so SyncOwnBody reacts only to later moves.
        bodyPose = sync_.Take(own);
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(bodyPose.position.x, bodyPose.position.y);
        def.angle = bodyPose.angle;
        ownBody_ = system_->b2().CreateBody(&def);
        target = ownBody_;
        system_->AddFixed(*this);
    }

    // The shape's centre and angle in the body's frame.
    const glm::vec3 centre = own.TransformPoint({offset_.x, offset_.y, 0});
    // Subtracting the body's position and turning by minus its angle gives body coordinates: for a
    // body at (1, 0) turned 90 degrees, a centre at (1, 2) becomes (2, 0).
    const glm::vec2 d = glm::vec2(centre.x, centre.y) - bodyPose.position;
    const float c = std::cos(-bodyPose.angle), s = std::sin(-bodyPose.angle);
    Frame frame;
    frame.center = {c * d.x - s * d.y, s * d.x + c * d.y};
    frame.angle = PoseSync::Read(own).angle - bodyPose.angle;
    const glm::vec3 scale = own.lossyScale();
    frame.scale = {std::abs(scale.x), std::abs(scale.y)};

    b2FixtureDef def;
    def.density = density_;
    def.friction = friction_;
    def.restitution = bounciness_;
    def.isSensor = isTrigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixture_ = CreateFixture(*target, def, frame);
    if (body) {
        attached_ = body;
        body->colliders_.push_back(this);
        // Adding a fixture makes Box2D recompute the mass from the densities, so the body's own
        // mass is put back.
        body->ApplyMass();
    }
}

void Collider2D::Detach() {
    if (!system_) return;
    if (attached_) {
        Rigidbody2D* body = attached_;
        attached_ = nullptr;
        std::erase(body->colliders_, this);
        if (fixture_ && body->body_) {
            body->body_->DestroyFixture(fixture_);
            body->ApplyMass();
        }
    }
    if (ownBody_) {
        system_->RemoveFixed(*this);
        // Destroying the body frees its fixture too, so the pointer is only cleared below.
        system_->b2().DestroyBody(ownBody_);
        ownBody_ = nullptr;
    }
    fixture_ = nullptr;
}

void Collider2D::SyncOwnBody() {
    // Position and angle follow the transform here; a changed scale needs Refresh.
    if (!ownBody_ || !sync_.Moved(*transform())) return;
    const Pose2D pose = sync_.Take(*transform());
    ownBody_->SetTransform(b2Vec2(pose.position.x, pose.position.y), pose.angle);
}

}  // namespace tamsolo

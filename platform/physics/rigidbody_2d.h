#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/physics/pose_sync.h"

class b2Body;

namespace tamsolo {

class Collider2D;
class PhysicsWorld2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
/// Interpolate draws the object between its last two physics steps, so motion is smooth at any frame rate
/// (it is drawn up to one step, 0.02 s, behind the simulation).
enum class RigidbodyInterpolation2D { None, Interpolate };
enum class ForceMode2D { Force, Impulse };

/// A body of the 2D physics: the colliders on its object and below it (down to the next body) move with
/// it. The object's transform follows the body; moving the transform from a script teleports the body.
/// Angles are degrees about z. Contacts are found only where at least one side is Dynamic, so a moving
/// trigger that must meet fixed ones (a vehicle) is a Dynamic body with gravityScale 0.
class Rigidbody2D : public Component {
public:
    static void describe(Type<Rigidbody2D>& t);
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    /// The body's mass; its colliders give only the shape of the mass.
    float mass() const { return mass_; }
    void SetMass(float mass);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    RigidbodyInterpolation2D interpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation2D mode) { interpolation_ = mode; }

    glm::vec2 velocity() const;
    void SetVelocity(const glm::vec2& v);
    /// Degrees per second.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    /// The simulated placement (the transform may be drawn a little behind it, see interpolation).
    glm::vec2 position() const;
    float rotation() const;
    /// Moves to `p` over the next physics step, pushing what is in the way (a kinematic body's way to move).
    void MovePosition(const glm::vec2& p);
    void MoveRotation(float degrees);
    void AddForce(const glm::vec2& force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Collider2D;
    friend class PhysicsWorld2D;

    void CreateBody();
    void DestroyBody(bool reattachColliders);
    void ApplyMass();
    /// True when a script moved the transform, and the body has followed.
    bool FollowScriptMove();
    void BeforeStep(float dt);
    void AfterStep();
    void Interpolate(float alpha);

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float gravityScale_ = 1;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    RigidbodyInterpolation2D interpolation_ = RigidbodyInterpolation2D::Interpolate;
    glm::vec2 velocity_{0, 0};  // held until the body exists
    float angularVelocity_ = 0;

    b2Body* body_ = nullptr;
    PhysicsWorld2D* system_ = nullptr;
    std::vector<Collider2D*> colliders_;
    PoseSync sync_;
    Pose2D previous_, current_;
    std::optional<glm::vec2> moveTarget_;
    std::optional<float> rotationTarget_;
    bool moving_ = false;
    glm::vec2 velocityBeforeMove_{0, 0};
    float angularBeforeMove_ = 0;
};

}  // namespace tamsolo

#pragma once

#include <glm/vec2.hpp>

#include "platform/engine/component.h"
#include "platform/physics/pose_sync.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace tamsolo {

class PhysicsWorld2D;
class Rigidbody2D;

/// A shape of the 2D physics. It belongs to the nearest Rigidbody2D on its object or above it; with none
/// it is fixed in place (and follows its transform when a script moves it). A trigger detects overlaps
/// (OnTriggerEnter2D / OnTriggerExit2D) and stops nothing; a solid one collides (OnCollisionEnter2D /
/// OnCollisionExit2D). The shape takes the object's scale when it is built: on enable and on any setter.
class Collider2D : public Component {
public:
    static void describe(Type<Collider2D>& t);
    ~Collider2D() override;

    glm::vec2 offset() const { return offset_; }
    void SetOffset(const glm::vec2& offset);
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    float density() const { return density_; }
    void SetDensity(float density);
    float friction() const { return friction_; }
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    Rigidbody2D* attachedRigidbody() const { return attached_; }
    /// Builds the shape again, with the object's scale as it is now.
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Where the shape sits in its body's frame and how the object is scaled.
    struct Frame {
        glm::vec2 center{0, 0};
        float angle = 0;
        glm::vec2 scale{1, 1};
    };
    /// Fills def.shape with a shape at `frame` (the storage lives in the collider) and creates the fixture.
    virtual b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, const Frame& frame) = 0;

private:
    friend class PhysicsWorld2D;
    friend class Rigidbody2D;

    void Attach();
    void Detach();
    void SyncOwnBody();

    glm::vec2 offset_{0, 0};
    bool isTrigger_ = false;
    float density_ = 1;
    float friction_ = 0.4f;
    float bounciness_ = 0;

    bool wanted_ = false;  // enabled on a live active object
    b2Fixture* fixture_ = nullptr;
    b2Body* ownBody_ = nullptr;  // a fixed body of its own when no Rigidbody2D carries it
    Rigidbody2D* attached_ = nullptr;
    PhysicsWorld2D* system_ = nullptr;
    PoseSync sync_;
};

}  // namespace tamsolo

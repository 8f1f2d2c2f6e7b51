#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "platform/engine/object.h"
#include "platform/physics/physics_2d.h"

namespace tamsolo {

class Collider2D;
class Rigidbody2D;
class World;

/// One world's 2D physics on Box2D: stepped in every fixed step (FramePhase::Physics), bodies drawn
/// between steps (FramePhase::AfterPhysics). Contacts found during a step are delivered after it; those
/// ended by a collider going away are delivered at the next step, and only while both colliders exist.
/// The world owns it through its frame steps.
class PhysicsWorld2D {
public:
    explicit PhysicsWorld2D(World& world);
    ~PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    /// The world's physics, added to its frame on the first call.
    static PhysicsWorld2D& Install(World& world);
    static PhysicsWorld2D* Find(const World& world);

    b2World& b2() { return b2_; }
    World& world() { return world_; }

    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    /// Colliders with a fixed body of their own, which follow their transforms.
    void AddFixed(Collider2D& collider);
    void RemoveFixed(Collider2D& collider);

    /// One fixed step of `dt` seconds.
    void Step(float dt);
    /// Places interpolated bodies between their last two steps.
    void Interpolate();
    RaycastHit2D Raycast(const glm::vec2& origin, const glm::vec2& direction, float distance, int layerMask,
                         bool hitTriggers);

private:
    struct ContactEvent {
        Ref<Collider2D> a, b;
        bool trigger = false;
        bool begin = false;
        glm::vec2 point{0, 0};
        glm::vec2 normal{0, 0};  // from a towards b
        glm::vec2 velocityA{0, 0}, velocityB{0, 0};
    };
    class Listener : public b2ContactListener {
    public:
        explicit Listener(PhysicsWorld2D& owner) : owner_(owner) {}
        void BeginContact(b2Contact* contact) override { owner_.Record(contact, true); }
        void EndContact(b2Contact* contact) override { owner_.Record(contact, false); }

    private:
        PhysicsWorld2D& owner_;
    };

    void Record(b2Contact* contact, bool begin);
    void Dispatch(std::vector<ContactEvent>& events);
    static void Deliver(Collider2D& self, Collider2D& other, const ContactEvent& e, bool selfIsA);

    World& world_;
    b2World b2_;
    Listener listener_;
    bool stepping_ = false;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> fixed_;
    std::vector<ContactEvent> stepEvents_;  // from the running step
    std::vector<ContactEvent> lateEvents_;  // from colliders removed between steps
};

}  // namespace tamsolo

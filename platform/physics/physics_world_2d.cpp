/*
 * Runs the Box2D world of one game world and turns its contacts into component hooks. Box2D
 * forbids changing bodies during its step, so Record only queues contacts, and Dispatch delivers
 * them once the step is over. Contacts reported outside a step, such as those ended by a destroyed
 * collider, wait in a second queue for the next Step. Interpolate then runs in its own phase after
 * physics, and Raycast answers queries through a Box2D callback.
 */
#include "platform/physics/physics_world_2d.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"

namespace tamsolo {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kLongestRay = 1e5f;  // Box2D needs an end point

Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

glm::vec2 ToGlm(const b2Vec2& v) {
    return {v.x, v.y};
}

/// Alive, enabled and not on its way out: the only components that hear about contacts.
bool Listening(const Component& c) {
    if (!c.isActiveAndEnabled() || c.IsDestroyPendingComponent()) return false;
    // An object also counts as leaving when one of its ancestors is about to be destroyed.
    for (const GameObject* o = c.gameObject(); o; o = o->parent())
        if (o->IsDestroyPending()) return false;
    return true;
}

}  // namespace

PhysicsWorld2D::PhysicsWorld2D(World& world) : world_(world), b2_(b2Vec2(0, -9.81f)), listener_(*this) {
    b2_.SetContactListener(&listener_);
}

PhysicsWorld2D::~PhysicsWorld2D() {
    b2_.SetContactListener(nullptr);
}

PhysicsWorld2D* PhysicsWorld2D::Find(const World& world) {
    return world.services().Find<PhysicsWorld2D>();
}

// Creates the physics on first use and registers its two frame systems just once. They look the
// service up on each run instead of keeping a pointer to it.
PhysicsWorld2D& PhysicsWorld2D::Install(World& world) {
    if (PhysicsWorld2D* existing = Find(world)) return *existing;
    PhysicsWorld2D& system = world.services().Emplace<PhysicsWorld2D>(world);
    World* w = &world;
    world.AddSystem(FramePhase::Physics, [w] {
        if (PhysicsWorld2D* s = Find(*w)) s->Step(w->time().fixedDeltaTime);
    });
    world.AddSystem(FramePhase::AfterPhysics, [w] {
        if (PhysicsWorld2D* s = Find(*w)) s->Interpolate();
    });
    return system;
}

void PhysicsWorld2D::Add(Rigidbody2D& body) {
    bodies_.push_back(&body);
}

void PhysicsWorld2D::Remove(Rigidbody2D& body) {
    std::erase(bodies_, &body);
}

void PhysicsWorld2D::AddFixed(Collider2D& collider) {
    fixed_.push_back(&collider);
}

void PhysicsWorld2D::RemoveFixed(Collider2D& collider) {
    std::erase(fixed_, &collider);
}

void PhysicsWorld2D::Record(b2Contact* contact, bool begin) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    ContactEvent e;
    e.a = a;
    e.b = b;
    e.begin = begin;
    // One sensor is enough to make the contact a trigger for both sides.
    e.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    if (!e.trigger && begin) {
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        e.normal = ToGlm(manifold.normal);
        // Without a manifold point the event keeps its default point.
        if (contact->GetManifold()->pointCount > 0) e.point = ToGlm(manifold.points[0]);
    }
    // Copied now because the velocities can change, or a body vanish, before the event is
    // delivered.
    e.velocityA = ToGlm(contact->GetFixtureA()->GetBody()->GetLinearVelocity());
    e.velocityB = ToGlm(contact->GetFixtureB()->GetBody()->GetLinearVelocity());
    (stepping_ ? stepEvents_ : lateEvents_).push_back(std::move(e));
}

void PhysicsWorld2D::Step(float dt) {
    if (dt <= 0) return;
    if (!lateEvents_.empty()) {
        // Swapped out first, because a hook that removes a collider can append to lateEvents_
        // during the dispatch; such events wait for the next Step.
        std::vector<ContactEvent> late;
        late.swap(lateEvents_);
        Dispatch(late);
    }
    // Scripts may have moved transforms since the last step: bodies follow them there.
    for (Collider2D* c : fixed_)
        c->SyncOwnBody();
    for (Rigidbody2D* body : bodies_)
        body->BeforeStep(dt);

    // Steers Record to stepEvents_ for contacts found inside the Box2D step.
    stepping_ = true;
    b2_.Step(dt, kVelocityIterations, kPositionIterations);
    stepping_ = false;

    for (Rigidbody2D* body : bodies_)
        body->AfterStep();
    std::vector<ContactEvent> events;
    events.swap(stepEvents_);
    // Hooks run after the loops over bodies_, as they may create or destroy bodies and so change
    // that list.
    Dispatch(events);
}

void PhysicsWorld2D::Interpolate() {
    const TimeState& t = world_.time();
    // The share of a fixed step still waiting in the accumulator: 0.005 s of a 0.02 s step gives
    // 0.25. A zero step length gives 1.
    float alpha = t.fixedDeltaTime > 0 ? static_cast<float>(t.fixedAccumulator / t.fixedDeltaTime) : 1.0f;
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    for (Rigidbody2D* body : bodies_)
        body->Interpolate(alpha);
}

// Each event goes to side A, then to side B. Both references are looked up again before each
// delivery.
void PhysicsWorld2D::Dispatch(std::vector<ContactEvent>& events) {
    for (const ContactEvent& e : events) {
        if (Collider2D* a = e.a.get(); a && e.b.get()) Deliver(*a, *e.b.get(), e, true);
        // The first side's hooks may have removed either collider.
        if (Collider2D* b = e.b.get(); b && e.a.get()) Deliver(*b, *e.a.get(), e, false);
    }
}

void PhysicsWorld2D::Deliver(Collider2D& self, Collider2D& other, const ContactEvent& e, bool selfIsA) {
    // The collider's object hears, and the body's object when the collider sits below it.
    std::vector<Ref<Component>> targets;
    auto gather = [&targets](const GameObject* object) {
        for (const auto& c : object->components())
            targets.emplace_back(c.get());
    };
    // Components are gathered as references before any hook runs, since a hook may add or remove
    // components on these objects.
    gather(self.gameObject());
    if (Rigidbody2D* body = self.attachedRigidbody(); body && body->gameObject() != self.gameObject())
        gather(body->gameObject());

    Ref<Collider2D> selfRef(&self), otherRef(&other);
    Collision2D collision;
    collision.collider = &other;
    collision.ownCollider = &self;
    collision.point = e.point;
    // Box2D's normal points from A to B, while a listener expects it to point from the other
    // object towards itself. With A left of B the normal is (1, 0), so A receives (-1, 0) and B
    // receives (1, 0).
    collision.normal = selfIsA ? -e.normal : e.normal;
    // With A moving at (3, 0) and B at (1, 0), A sees (-2, 0) and B sees (2, 0).
    collision.relativeVelocity = selfIsA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
    for (const Ref<Component>& ref : targets) {
        Component* c = ref.get();
        // Checked again before each call, because an earlier hook may have destroyed the target or
        // a collider, or disabled the target.
        if (!c || !selfRef || !otherRef || !Listening(*c)) continue;
        if (e.trigger)
            e.begin ? c->OnTriggerEnter2D(other) : c->OnTriggerExit2D(other);
        else
            e.begin ? c->OnCollisionEnter2D(collision) : c->OnCollisionExit2D(collision);
    }
}

namespace {
// Keeps the closest accepted fixture of a ray cast, though Box2D reports fixtures in no fixed
// order.
class NearestHit : public b2RayCastCallback {
public:
    NearestHit(int mask, bool triggers) : mask_(mask), triggers_(triggers) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        Collider2D* c = ColliderOf(fixture);
        // Returning -1 makes Box2D ignore this fixture and go on with the ray unshortened.
        if (!c || (fixture->IsSensor() && !triggers_)) return -1;
        const int layer = c->gameObject() ? c->gameObject()->layer : 0;
        // Layers outside 0 to 31 have no bit in the mask and would make the shift invalid.
        if (layer < 0 || layer > 31 || !(mask_ & (1 << layer))) return -1;
        hit.collider = c;
        hit.point = ToGlm(point);
        hit.normal = ToGlm(normal);
        hit.fraction = fraction;
        // Shortens the ray to this hit, so a later report can only be as near or nearer and may
        // overwrite it.
        return fraction;
    }
    RaycastHit2D hit;

private:
    int mask_;
    bool triggers_;
};
}  // namespace

RaycastHit2D PhysicsWorld2D::Raycast(const glm::vec2& origin, const glm::vec2& direction, float distance,
                                     int layerMask, bool hitTriggers) {
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    // Written as negated comparisons so that NaN also ends in an empty result.
    if (!(length > 1e-9f) || !(distance > 0)) return {};
    const float reach = std::min(distance, kLongestRay);
    // Direction need not be a unit vector: (3, 4) with distance 10 has length 5 and ends at origin
    // + (6, 8). An infinite distance is cut to kLongestRay first, which keeps the end point
    // finite.
    const glm::vec2 end = origin + direction / length * reach;
    NearestHit callback(layerMask, hitTriggers);
    b2_.RayCast(&callback, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
    // The fraction is relative to reach, not to the requested distance; a miss leaves both at 0.
    callback.hit.distance = callback.hit.fraction * reach;
    return callback.hit;
}

// The facade.

GameObject* Collision2D::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}

Rigidbody2D* Collision2D::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

// Reading or setting gravity creates the physics if the world has none yet, so a value set early
// is kept.
glm::vec2 Physics2D::gravity() {
    b2Vec2 g = PhysicsWorld2D::Install(World::Current()).b2().GetGravity();
    return {g.x, g.y};
}

void Physics2D::SetGravity(const glm::vec2& g) {
    PhysicsWorld2D::Install(World::Current()).b2().SetGravity(b2Vec2(g.x, g.y));
}

// Unlike the gravity calls, a query creates nothing: without a current world or its physics it
// reports a miss.
RaycastHit2D Physics2D::Raycast(const glm::vec2& origin, const glm::vec2& direction, float distance,
                                int layerMask, bool hitTriggers) {
    World* world = World::CurrentOrNull();
    PhysicsWorld2D* physics = world ? PhysicsWorld2D::Find(*world) : nullptr;
    return physics ? physics->Raycast(origin, direction, distance, layerMask, hitTriggers) : RaycastHit2D{};
}

}  // namespace tamsolo

/*
 * Builds a round Box2D fixture at the centre Collider2D::Attach works out; setting the radius
 * rebuilds a live shape.
 */
#include "platform/physics/circle_collider_2d.h"
#include "platform/engine/reflection.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace tamsolo {

void CircleCollider2D::describe(Type<CircleCollider2D>& t) {
    t.inherits<Collider2D>().property("radius", &CircleCollider2D::radius, &CircleCollider2D::SetRadius);
}

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    Refresh();
}

b2Fixture* CircleCollider2D::CreateFixture(b2Body& body, b2FixtureDef& def, const Frame& frame) {
    b2CircleShape shape;
    shape.m_p.Set(frame.center.x, frame.center.y);
    // A circle cannot stretch into an ellipse, so the larger scale wins: radius 0.5 at scale (2,
    // 3) gives 1.5.
    shape.m_radius = std::max(0.005f, std::abs(radius_) * std::max(frame.scale.x, frame.scale.y));
    def.shape = &shape;
    return body.CreateFixture(&def);
}

}  // namespace tamsolo

/*
 * Builds a rectangular Box2D fixture from a size, the object's scale and the placement that
 * Collider2D::Attach works out; setting the size rebuilds a live shape.
 */
#include "platform/physics/box_collider_2d.h"
#include "platform/engine/reflection.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace tamsolo {

namespace {
constexpr float kThinnest = 0.005f;  // Box2D cannot give a degenerate shape a mass
}

void BoxCollider2D::describe(Type<BoxCollider2D>& t) {
    t.inherits<Collider2D>().property("size", &BoxCollider2D::size, &BoxCollider2D::SetSize);
}

void BoxCollider2D::SetSize(const glm::vec2& size) {
    size_ = size;
    Refresh();
}

b2Fixture* BoxCollider2D::CreateFixture(b2Body& body, b2FixtureDef& def, const Frame& frame) {
    b2PolygonShape shape;
    // SetAsBox takes half extents, hence the 0.5: a size of 2 at scale 3 gives 3.
    shape.SetAsBox(std::max(kThinnest, std::abs(size_.x) * frame.scale.x * 0.5f),
                   std::max(kThinnest, std::abs(size_.y) * frame.scale.y * 0.5f),
                   b2Vec2(frame.center.x, frame.center.y), frame.angle);
    def.shape = &shape;
    return body.CreateFixture(&def);
}

}  // namespace tamsolo

#pragma once

#include "platform/physics/collider_2d.h"

namespace tamsolo {

/// A circle of `radius` (times the larger of the object's x and y scale) centred at `offset`.
class CircleCollider2D : public Collider2D {
public:
    static void describe(Type<CircleCollider2D>& t);

    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, const Frame& frame) override;

private:
    float radius_ = 0.5f;
};

}  // namespace tamsolo

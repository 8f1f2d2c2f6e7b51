#pragma once

#include "platform/physics/collider_2d.h"

namespace tamsolo {

/// A rectangle of `size` (before the object's scale) centred at `offset`.
class BoxCollider2D : public Collider2D {
public:
    static void describe(Type<BoxCollider2D>& t);

    glm::vec2 size() const { return size_; }
    void SetSize(const glm::vec2& size);

protected:
    b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, const Frame& frame) override;

private:
    glm::vec2 size_{1, 1};
};

}  // namespace tamsolo

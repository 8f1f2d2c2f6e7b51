#pragma once

#include <glm/vec2.hpp>
#include <limits>

namespace tamsolo {

class Collider2D;
class GameObject;
class Rigidbody2D;

/// What a ray cast hit: empty (false) when it hit nothing.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    glm::vec2 point{0, 0};
    glm::vec2 normal{0, 0};
    float distance = 0;  ///< from the ray's origin, in world units
    float fraction = 0;  ///< of the cast distance
    explicit operator bool() const { return collider != nullptr; }
};

/// A solid contact as one of its two objects sees it.
struct Collision2D {
    Collider2D* collider = nullptr;     ///< the other object's collider
    Collider2D* ownCollider = nullptr;  ///< this object's collider
    glm::vec2 point{0, 0};              ///< a world point of the contact (enter only)
    glm::vec2 normal{0, 0};             ///< unit vector from the other object towards this one
    glm::vec2 relativeVelocity{0, 0};   ///< the other's velocity minus this one's
    GameObject* gameObject() const;     ///< the other object
    Rigidbody2D* rigidbody() const;     ///< the other object's body, if it has one
};

/// The 2D physics of the current world: settings and queries. The world's physics starts with the
/// first body or collider that comes to life.
class Physics2D {
public:
    static constexpr int kAllLayers = ~0;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    /// World units per second², (0, −9.81) unless set.
    static glm::vec2 gravity();
    static void SetGravity(const glm::vec2& g);

    /// The nearest collider that the ray from `origin` along `direction` meets within `distance`, on an
    /// object whose layer bit is in `layerMask`. Triggers are skipped unless `hitTriggers`; a ray that
    /// starts inside a shape does not hit that shape.
    static RaycastHit2D Raycast(const glm::vec2& origin, const glm::vec2& direction,
                                float distance = kInfinity, int layerMask = kAllLayers,
                                bool hitTriggers = false);
};

}  // namespace tamsolo

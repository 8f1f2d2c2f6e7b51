/*
 * Registers the physics components and the enumerations that their properties use with the
 * reflection system, under the names given here.
 */
#include "platform/physics/register_physics_types.h"

#include "platform/engine/reflection.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"

namespace tamsolo {

// ForceMode2D is not registered: it is an argument of AddForce and AddTorque, not the type of a
// described property.
void RegisterPhysicsTypes() {
    RegisterEnum<RigidbodyType2D>({{"Dynamic", RigidbodyType2D::Dynamic},
                                   {"Kinematic", RigidbodyType2D::Kinematic},
                                   {"Static", RigidbodyType2D::Static}});
    RegisterEnum<RigidbodyInterpolation2D>(
        {{"None", RigidbodyInterpolation2D::None}, {"Interpolate", RigidbodyInterpolation2D::Interpolate}});
    RegisterType<Rigidbody2D>("Rigidbody2D");
    RegisterType<BoxCollider2D>("BoxCollider2D");
    RegisterType<CircleCollider2D>("CircleCollider2D");
}

}  // namespace tamsolo

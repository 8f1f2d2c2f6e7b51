#pragma once

namespace tamsolo {

/// Makes Rigidbody2D, BoxCollider2D and CircleCollider2D and their enumerations known to templates.
void RegisterPhysicsTypes();

}  // namespace tamsolo

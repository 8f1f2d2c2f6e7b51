/*
 * Starts a coroutine that waits out the delay and then destroys the object.
 */
#include "visuals/destroy_after_time.h"

#include "platform/engine/reflection.h"
#include "platform/engine/world.h"

namespace tamsolo {

void DestroyAfterTime::describe(Type<DestroyAfterTime>& t) {
    t.field("time", &DestroyAfterTime::time);
}

void DestroyAfterTime::Start() {
    StartCoroutine(DestroyLater());
}

Routine DestroyAfterTime::DestroyLater() {
    // The field is read when the coroutine reaches this wait, not on later frames.
    co_await WaitForSeconds{time};
    Destroy(gameObject());
}

}  // namespace tamsolo

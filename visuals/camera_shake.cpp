/*
 * Shakes a transform by placing it at random offsets around a remembered rest position. Awake
 * settles which transform to use, OnEnable records its rest position, and Update relies on both.
 */
#include "visuals/camera_shake.h"

#include "platform/engine/random.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"

namespace tamsolo {

void CameraShake::describe(Type<CameraShake>& t) {
    t.field("camTransform", &CameraShake::camTransform)
        .field("shakeDuration", &CameraShake::shakeDuration)
        .field("shakeAmount", &CameraShake::shakeAmount)
        .field("decreaseFactor", &CameraShake::decreaseFactor);
}

void CameraShake::Awake() {
    if (!camTransform) camTransform = transform();
}

void CameraShake::OnEnable() {
    if (Transform* shaken = camTransform.get()) originalPos = shaken->localPosition();
}

void CameraShake::Update() {
    Transform* shaken = camTransform.get();
    if (!shaken) return;
    // Each offset starts from originalPos, so offsets never add up. A shakeDuration of 1 with a
    // decreaseFactor of 2 lasts about half a second.
    if (shakeDuration > 0) {
        shaken->SetLocalPosition(originalPos + Random::insideUnitSphere() * shakeAmount);
        shakeDuration -= Time::deltaTime() * decreaseFactor;
    } else {
        shakeDuration = 0;
        shaken->SetLocalPosition(originalPos);
    }
}

}  // namespace tamsolo

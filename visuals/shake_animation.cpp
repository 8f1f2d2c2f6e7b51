/*
 * Plays a timed wobble driven by two countdowns, one for the whole effect and one for the next
 * tip. OnEnable starts both, and Update ends by disabling the component, so enabling it again
 * replays the wobble.
 */
#include "visuals/shake_animation.h"

#include "platform/engine/reflection.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"

namespace tamsolo {

void ShakeAnimation::describe(Type<ShakeAnimation>& type) {
    type.field("rotateLimit", &ShakeAnimation::rotateLimit)
        .field("delayInTransition", &ShakeAnimation::delayInTransition)
        .field("animationDuration", &ShakeAnimation::animationDuration)
        .field("scaleVal", &ShakeAnimation::scaleVal);
}

void ShakeAnimation::OnEnable() {
    // Must be saved before the scale is overwritten, since Update restores it at the end.
    initialScale = transform()->localScale();
    transform()->SetLocalScale(glm::vec3(scaleVal));
    t = delayInTransition;
    time = animationDuration;
}

void ShakeAnimation::Update() {
    const float dt = Time::deltaTime();
    time -= dt;
    if (time <= 0) {
        transform()->SetLocalScale(initialScale);
        transform()->SetEulerAngles({0, 0, 0});
        SetEnabled(false);
        return;
    }
    t -= dt;
    if (t > 0) return;
    // At most one tip happens per update, however long the frame was.
    transform()->SetEulerAngles({0, 0, isRight ? rotateLimit : -rotateLimit});
    isRight = !isRight;
    t = delayInTransition;
}

}  // namespace tamsolo

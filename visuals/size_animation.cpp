/*
 * Animates an object's uniform scale by a fixed step per update, either as a repeating pulse or a
 * single growth from zero. OnEnable schedules Initialize by name, and Update stays idle until that
 * sets mStart.
 */
#include "visuals/size_animation.h"

#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"

namespace tamsolo {

void SizeAnimation::describe(Type<SizeAnimation>& t) {
    t.field("startDelay", &SizeAnimation::startDelay)
        .field("minSize", &SizeAnimation::minSize)
        .field("maxSize", &SizeAnimation::maxSize)
        .field("speed", &SizeAnimation::speed)
        .field("animationState", &SizeAnimation::animationState)
        .method<&SizeAnimation::Initialize>("Initialize");
}

void SizeAnimation::OnEnable() {
    Invoke("Initialize", startDelay);
    if (animationState == state::POPUP) transform()->SetLocalScale({0, 0, 0});
}

void SizeAnimation::Update() {
    if (!mStart) return;
    if (animationState == state::POPUP) {
        Grow(speed);
        // Clearing mStart ends the pop-up; the final size may exceed maxSize by up to one step.
        if (transform()->localScale().x > maxSize) mStart = false;
    } else if (isMaxSize) {
        GoLow();
    } else {
        GoHigh();
    }
}

// Despite its name this grows the object; GoHigh shrinks it. isMaxSize is true during growth, and
// at the default sizes and speed each leg takes about 100 updates.
void SizeAnimation::GoLow() {
    Grow(speed);
    if (transform()->localScale().x > maxSize) isMaxSize = false;
}

void SizeAnimation::GoHigh() {
    Grow(-speed);
    if (transform()->localScale().x <= minSize) isMaxSize = true;
}

void SizeAnimation::Grow(float amount) {
    transform()->SetLocalScale(transform()->localScale() + glm::vec3(amount));
}

}  // namespace tamsolo

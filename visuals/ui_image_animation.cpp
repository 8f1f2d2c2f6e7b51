/*
 * Counts down the delay and, when it runs out, puts the next picture on the Image that Start
 * looked up on the same object.
 */
#include "visuals/ui_image_animation.h"

#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time.h"
#include "platform/ui/image.h"

namespace tamsolo {

void UIImageAnimation::describe(Type<UIImageAnimation>& t) {
    t.field("img", &UIImageAnimation::img).field("delay", &UIImageAnimation::delay);
}

void UIImageAnimation::Start() {
    imgComponent = GetComponent<Image>();
    curImg = 0;
}

void UIImageAnimation::Update() {
    curtime -= Time::deltaTime();
    if (curtime > 0) return;
    Image* image = imgComponent.get();
    // Leaving before curtime is reloaded repeats this check every frame.
    if (!image || img.empty()) return;  // a set-up fault: nothing to show or nowhere to show it
    // Advances before showing: three pictures starting from index 0 appear as 1, 2, 0, and a
    // single picture stays at 0.
    if (++curImg >= static_cast<int>(img.size())) curImg = 0;
    image->SetSprite(img[static_cast<size_t>(curImg)]);
    image->SetNativeSize();
    curtime = delay;
}

}  // namespace tamsolo

/*
 * Finds the image on its object once, then raises its fill amount every update until full.
 */
#include "visuals/fill_sprite_in_time.h"

#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/ui/image.h"

namespace tamsolo {

void FillSpriteInTime::describe(Type<FillSpriteInTime>& t) {
    t.field("fillSpeed", &FillSpriteInTime::fillSpeed);
}

void FillSpriteInTime::Start() {
    image = GetComponent<Image>();
}

void FillSpriteInTime::Update() {
    Image* target = image.get();
    // The step ignores frame time: at 0.25 an empty image takes four updates.
    if (target && target->fillAmount() < 1) target->SetFillAmount(target->fillAmount() + fillSpeed);
}

}  // namespace tamsolo

/*
 * Holds whether the mask's own graphic is shown, and reports a change to the world when that
 * setting really changes or the component is enabled or disabled.
 */
#include "platform/ui/mask.h"

#include "platform/engine/reflection.h"
#include "platform/engine/world.h"

namespace tamsolo {

void Mask::describe(Type<Mask>& t) {
    t.property("showMaskGraphic", &Mask::showMaskGraphic, &Mask::SetShowMaskGraphic);
}

void Mask::SetShowMaskGraphic(bool value) {
    if (value == showMaskGraphic_) return;
    showMaskGraphic_ = value;
    if (World* world = World::CurrentOrNull()) world->NoteChange();
}

void Mask::OnEnable() {
    if (World* world = World::CurrentOrNull()) world->NoteChange();
}

void Mask::OnDisable() {
    if (World* world = World::CurrentOrNull()) world->NoteChange();
}

}  // namespace tamsolo

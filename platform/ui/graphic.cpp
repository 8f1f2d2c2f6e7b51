/*
 * Holds the state shared by things drawn on a canvas. A new colour or tint goes through Changed,
 * which tells the current world that the picture is out of date.
 */
#include "platform/ui/graphic.h"

#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace tamsolo {

// Both go through their setters, so a colour written by reflection also marks the world changed.
void Graphic::describe(Type<Graphic>& t) {
    t.property("color", &Graphic::color, &Graphic::SetColor)
        .property("raycastTarget", &Graphic::raycastTarget, &Graphic::SetRaycastTarget);
}

void Graphic::Changed() {
    // Without a current world there is nothing to notify.
    if (World* world = World::CurrentOrNull()) world->NoteChange();
}

void Graphic::SetColor(const Color& c) {
    // Setting the same colour again returns early and causes no redraw.
    if (c == color_) return;
    color_ = c;
    Changed();
}

void Graphic::SetRaycastTarget(bool value) {
    raycastTarget_ = value;
}

void Graphic::SetTint(const Color& c) {
    if (c == tint_) return;
    tint_ = c;
    Changed();
}

RectTransform* Graphic::rectTransform() const {
    return RectTransform::Of(gameObject());
}

Canvas* Graphic::canvas() const {
    return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr;
}

void Graphic::Awake() {
    if (gameObject()) RectTransform::Ensure(*gameObject());
}

}  // namespace tamsolo

/*
 * Reports a change to the world when the component is enabled or disabled, because layout groups
 * heed its settings only while it is enabled.
 */
#include "platform/ui/layout_element.h"

#include "platform/engine/reflection.h"
#include "platform/engine/world.h"

namespace tamsolo {

void LayoutElement::describe(Type<LayoutElement>& t) {
    t.field("ignoreLayout", &LayoutElement::ignoreLayout)
        .field("preferredWidth", &LayoutElement::preferredWidth)
        .field("preferredHeight", &LayoutElement::preferredHeight);
}

void LayoutElement::OnEnable() {
    if (World* world = World::CurrentOrNull()) world->NoteChange();
}

void LayoutElement::OnDisable() {
    if (World* world = World::CurrentOrNull()) world->NoteChange();
}

}  // namespace tamsolo

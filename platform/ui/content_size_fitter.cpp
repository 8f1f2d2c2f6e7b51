/*
 * Sizes a rectangle to its content on the axes that ask for it: an enabled layout group is asked
 * first, then an enabled text. Enabling the component only notes a change in the world; the
 * resizing waits for a call to Fit.
 */
#include "platform/ui/content_size_fitter.h"

#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/world.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace tamsolo {

void ContentSizeFitter::describe(Type<ContentSizeFitter>& t) {
    t.field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .field("verticalFit", &ContentSizeFitter::verticalFit);
}

void ContentSizeFitter::Fit() {
    GameObject* o = gameObject();
    RectTransform* rt = RectTransform::Of(o);
    if (!rt) return;
    // With neither source enabled, a constrained axis is given the size it already has.
    glm::vec2 wanted = rt->size();
    if (auto* group = o->GetComponent<LayoutGroup>(); group && group->enabled())
        wanted = group->PreferredSize();
    else if (auto* text = o->GetComponent<Text>(); text && text->enabled())
        wanted = text->PreferredSize();
    if (horizontalFit != FitMode::Unconstrained) rt->SetSizeWithCurrentAnchors(0, wanted.x);
    if (verticalFit != FitMode::Unconstrained) rt->SetSizeWithCurrentAnchors(1, wanted.y);
}

void ContentSizeFitter::Awake() {
    if (gameObject()) RectTransform::Ensure(*gameObject());
}

void ContentSizeFitter::OnEnable() {
    if (World* world = World::CurrentOrNull()) world->NoteChange();
}

}  // namespace tamsolo

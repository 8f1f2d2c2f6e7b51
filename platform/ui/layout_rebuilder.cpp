/*
 * Walks a subtree three times: positions are refreshed, fitters run from the leaves up, then
 * groups place children from the root down. An inactive object ends the fitting and layout walks
 * for its whole branch.
 */
#include "platform/ui/layout_rebuilder.h"

#include "platform/engine/game_object.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"

namespace tamsolo {

namespace {

void FitBottomUp(GameObject& o) {
    if (!o.activeInHierarchy()) return;
    for (const auto& child : o.children())
        FitBottomUp(*child);
    if (auto* fitter = o.GetComponent<ContentSizeFitter>(); fitter && fitter->enabled()) fitter->Fit();
}

void LayoutTopDown(GameObject& o) {
    if (!o.activeInHierarchy()) return;
    if (auto* group = o.GetComponent<LayoutGroup>(); group && group->enabled()) group->SetLayout();
    for (const auto& child : o.children())
        LayoutTopDown(*child);
}

}  // namespace

void LayoutRebuilder::Rebuild(GameObject& root) {
    // Comes first so that fitting and layout start from positions that match the current parents.
    if (auto* rt = ComponentCast<RectTransform>(root.transform())) rt->Refresh(true);
    FitBottomUp(root);
    LayoutTopDown(root);
}

}  // namespace tamsolo

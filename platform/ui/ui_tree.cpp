/*
 * Visits a canvas's graphics in paint order, handing each its matrix, its clip and whether to draw
 * it. Matrices multiply and clips shrink on the way down the recursion, so siblings never affect
 * each other.
 */
#include "platform/ui/ui_tree.h"

#include <glm/vec4.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_transform.h"

namespace tamsolo {

namespace {

Rect ScreenBounds(const RectTransform& rt, const glm::mat4& m) {
    Rect r = rt.rect();
    const glm::vec2 local[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    glm::vec2 lo{0}, hi{0};
    for (int i = 0; i < 4; ++i) {
        glm::vec2 p(m * glm::vec4(local[i], 0, 1));
        // The first corner seeds both bounds; starting from zero would stretch a rectangle at x
        // 200 to 300 back to 0.
        lo = i == 0 ? p : glm::min(lo, p);
        hi = i == 0 ? p : glm::max(hi, p);
    }
    return Rect::MinMax(lo, hi);
}

void WalkObject(const GameObject& object, const glm::mat4& parentMatrix,
                const std::optional<Rect>& parentClip, bool isRoot,
                const std::function<void(const UiTree::Visit&)>& visit) {
    if (!object.activeInHierarchy()) return;
    const Mask* mask = nullptr;
    // Runs before any visit because a Mask may come after its Graphic in component order, and a
    // disabled nested canvas must stop the whole object.
    for (const auto& c : object.components()) {
        if (c->IsDestroyPendingComponent()) continue;
        if (!isRoot) {
            if (auto* nested = ComponentCast<Canvas>(c.get()); nested && !nested->enabled()) return;
        }
        if (auto* m = ComponentCast<Mask>(c.get()); m && m->enabled()) mask = m;
    }
    const glm::mat4 matrix = parentMatrix * object.transform()->LocalMatrix();
    for (const auto& c : object.components()) {
        auto* graphic = ComponentCast<Graphic>(c.get());
        if (!graphic || !graphic->enabled() || graphic->IsDestroyPendingComponent()) continue;
        // Gets parentClip, so a mask does not clip its own graphic. The matrix and clip are
        // references that a visitor must copy to keep.
        visit({*graphic, matrix, parentClip, !mask || mask->showMaskGraphic()});
    }
    std::optional<Rect> clip = parentClip;
    if (mask) {
        if (auto* rt = ComponentCast<RectTransform>(object.transform())) {
            Rect bounds = ScreenBounds(*rt, matrix);
            // Nested masks only narrow: x 0 to 100 with x 50 to 200 leaves 50 to 100.
            clip = parentClip ? parentClip->Intersect(bounds) : bounds;
        }
    }
    // Index loop: a visit may not add children, but stay safe if one does.
    const auto& children = object.children();
    for (size_t i = 0; i < children.size(); ++i)
        WalkObject(*children[i], matrix, clip, false, visit);
}

}  // namespace

void UiTree::Walk(Canvas& root, const std::function<void(const Visit&)>& visit) {
    GameObject* object = root.gameObject();
    if (!object || !root.isActiveAndEnabled()) return;
    Transform* parent = object->transform()->parent();
    // Stops at the parent, since WalkObject multiplies in the root's own local matrix.
    glm::mat4 base = parent ? parent->localToWorldMatrix() : glm::mat4(1);
    WalkObject(*object, base, std::nullopt, true, visit);
}

}  // namespace tamsolo

/*
 * Gives layout groups their shared steps: choosing the children, measuring them, finding where the
 * block starts and placing each one. Enabling, disabling and SetDirty only report a change to the
 * world; no placing happens there.
 */
#include "platform/ui/layout_group.h"

#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/world.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"

namespace tamsolo {

void LayoutGroup::describe(Type<LayoutGroup>& t) {
    t.field("padding", &LayoutGroup::padding).field("childAlignment", &LayoutGroup::childAlignment);
}

RectTransform* LayoutGroup::rectTransform() const {
    return RectTransform::Of(gameObject());
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    if (!gameObject()) return out;
    for (const auto& child : gameObject()->children()) {
        // Children waiting to be destroyed are left out too, so they take up no space.
        if (!child->activeSelf() || child->IsDestroyPending()) continue;
        auto* rt = ComponentCast<RectTransform>(child->transform());
        if (!rt) continue;
        if (auto* le = child->GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout)
            continue;
        out.push_back(rt);
    }
    return out;
}

// Later sources win: current size, then the child's enabled group, then its LayoutElement, which
// can override one axis and leave the other.
glm::vec2 LayoutGroup::ChildSize(RectTransform& child, bool preferred) {
    glm::vec2 size = child.size();
    GameObject* o = child.gameObject();
    if (preferred && o) {
        if (auto* group = o->GetComponent<LayoutGroup>(); group && group->enabled())
            size = group->PreferredSize();
    }
    if (o) {
        if (auto* le = o->GetComponent<LayoutElement>(); le && le->enabled()) {
            if (le->preferredWidth >= 0) size.x = le->preferredWidth;
            if (le->preferredHeight >= 0) size.y = le->preferredHeight;
        }
    }
    return size;
}

float LayoutGroup::StartOffset(int axis, float required) const {
    RectTransform* rt = rectTransform();
    const float size = rt ? rt->size()[axis] : 0;
    const float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    const int a = static_cast<int>(childAlignment);
    const int step = axis == 0 ? a % 3 : a / 3;  // left/center/right, upper/middle/lower
    const float fraction = static_cast<float>(step) * 0.5f;
    // With size 200, left padding 10 of 20 in all, and 100 required, centring gives 10 + 80 * 0.5
    // = 50. Content too large for the space makes the difference negative, so centred or
    // far-aligned blocks start earlier.
    return (axis == 0 ? padding.left : padding.top) + (size - pad - required) * fraction;
}

void LayoutGroup::PlaceChild(RectTransform& child, glm::vec2 position, glm::vec2 size) {
    const glm::vec2 pivot = child.pivot();
    // The anchor is the parent's top left and y points up, hence the minus signs. A 40x20 child at
    // (10, 5) with a centred pivot lands at (30, -15).
    child.SetPlacement({0, 1}, {0, 1}, {position.x + size.x * pivot.x, -position.y - size.y * (1 - pivot.y)},
                       size);
}

void LayoutGroup::SetDirty() {
    if (World* world = World::CurrentOrNull()) world->NoteChange();
}

void LayoutGroup::Awake() {
    if (gameObject()) RectTransform::Ensure(*gameObject());
}

void LayoutGroup::OnEnable() {
    SetDirty();
}

void LayoutGroup::OnDisable() {
    SetDirty();
}

}  // namespace tamsolo

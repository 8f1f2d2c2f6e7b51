/*
 * Computes a UI element's rectangle from its parent's and keeps the inherited local position in
 * step with it. Sizes are not stored: rect() works them out on request by recursing up the
 * parents. Changes run both ways: the setters here store a field and then move the transform
 * through Refresh, while a move made through the base class arrives in OnPlacementChanged and is
 * turned back into anchoredPosition_. The applying_ flag tells the two apart.
 */
#include "platform/ui/rect_transform.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <memory>

#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/world.h"

namespace tamsolo {

void RectTransform::describe(Type<RectTransform>& t) {
    t.inherits<Transform>()
        .property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
        .property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
        .property("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
        .property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition)
        .property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta);
}

RectTransform* RectTransform::Ensure(GameObject& object) {
    if (auto* rect = ComponentCast<RectTransform>(object.transform())) return rect;
    return static_cast<RectTransform*>(
        object.ReplaceTransform(std::make_unique<RectTransform>(), TypeOf<RectTransform>()));
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = parent();
    return p ? ComponentCast<RectTransform>(p) : nullptr;
}

// A parent 800 wide with anchors 0 and 1 and a sizeDelta of -40 gives a width of 760; with the
// pivot at 0.5, x is -380. Without a parent rectangle the anchors add nothing and the size is
// sizeDelta.
Rect RectTransform::rect() const {
    RectTransform* p = parentRect();
    glm::vec2 parentSize = p ? p->rect().size() : glm::vec2(0);
    glm::vec2 size = (anchorMax_ - anchorMin_) * parentSize + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The pivot picks the point between the two anchors. In a parent spanning -400 to 400, anchors
// 0.25 and 0.75 lie at -200 and 200, so a pivot of 0.5 gives 0.
glm::vec2 RectTransform::AnchorReference() const {
    RectTransform* p = parentRect();
    if (!p) return {0, 0};
    Rect pr = p->rect();
    glm::vec2 lo = pr.min() + anchorMin_ * pr.size();
    glm::vec2 hi = pr.min() + anchorMax_ * pr.size();
    return lo + (hi - lo) * pivot_;
}

void RectTransform::Refresh(bool children) {
    glm::vec2 want = AnchorReference() + anchoredPosition_;
    glm::vec3 now = localPosition();
    if (now.x != want.x || now.y != want.y) {
        // This move comes from anchoredPosition_, so OnPlacementChanged must not derive that field
        // from it again.
        applying_ = true;
        // The layout works in x and y only; z keeps what was set on the transform.
        SetLocalPosition({want, now.z});
        applying_ = false;
    }
    if (!children || !gameObject()) return;
    // Children are visited even if this object did not move, as its size may have changed. The
    // walk stops at a plain transform: rectangles below one have no parent rectangle to follow.
    for (const auto& child : gameObject()->children()) {
        if (auto* r = ComponentCast<RectTransform>(child->transform())) r->Refresh(true);
    }
}

void RectTransform::SetAndRefresh(bool sizeMayChange) {
    // The world is told separately because a new size can leave the local position as it was.
    if (World* world = World::CurrentOrNull()) world->NoteChange();
    Refresh(sizeMayChange);
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
    if (v == anchorMin_) return;
    anchorMin_ = v;
    SetAndRefresh(true);
}

void RectTransform::SetAnchorMax(glm::vec2 v) {
    if (v == anchorMax_) return;
    anchorMax_ = v;
    SetAndRefresh(true);
}

void RectTransform::SetPivot(glm::vec2 v) {
    if (v == pivot_) return;
    pivot_ = v;
    // A pivot change keeps the size but shifts rect()'s minimum corner, which the children's
    // anchors are measured from.
    SetAndRefresh(true);
}

void RectTransform::SetAnchoredPosition(glm::vec2 v) {
    if (v == anchoredPosition_) return;
    anchoredPosition_ = v;
    // The local rectangle does not depend on anchoredPosition_, so the children's local positions
    // still hold.
    SetAndRefresh(false);
}

void RectTransform::SetSizeDelta(glm::vec2 v) {
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    SetAndRefresh(true);
}

// Moves the lower left corner and keeps the upper right one. With a pivot of 0.5, raising it by 10
// adds 5 to anchoredPosition and takes 10 from sizeDelta, which leaves offsetMax unchanged.
void RectTransform::SetOffsetMin(glm::vec2 v) {
    glm::vec2 offset = v - offsetMin();
    SetPlacement(anchorMin_, anchorMax_, anchoredPosition_ + offset * (glm::vec2(1) - pivot_),
                 sizeDelta_ - offset);
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
    glm::vec2 offset = v - offsetMax();
    SetPlacement(anchorMin_, anchorMax_, anchoredPosition_ + offset * pivot_, sizeDelta_ + offset);
}

void RectTransform::SetPlacement(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 anchoredPosition,
                                 glm::vec2 sizeDelta) {
    if (anchorMin == anchorMin_ && anchorMax == anchorMax_ && anchoredPosition == anchoredPosition_ &&
        sizeDelta == sizeDelta_)
        return;
    // Compared before the fields are overwritten; a pure move then skips the subtree.
    bool sizeMayChange = anchorMin != anchorMin_ || anchorMax != anchorMax_ || sizeDelta != sizeDelta_;
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    anchoredPosition_ = anchoredPosition;
    sizeDelta_ = sizeDelta;
    SetAndRefresh(sizeMayChange);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    if (axis < 0 || axis > 1) return;
    RectTransform* p = parentRect();
    float parentSize = p ? p->rect().size()[axis] : 0;
    glm::vec2 delta = sizeDelta_;
    // For a size of 300 in a parent of 800 with anchors 0 and 1, sizeDelta becomes -500.
    delta[axis] = size - parentSize * (anchorMax_[axis] - anchorMin_[axis]);
    SetSizeDelta(delta);
}

void RectTransform::GetLocalCorners(glm::vec3 (&corners)[4]) const {
    Rect r = rect();
    corners[0] = {r.x, r.y, 0};
    corners[1] = {r.x, r.yMax(), 0};
    corners[2] = {r.xMax(), r.yMax(), 0};
    corners[3] = {r.xMax(), r.y, 0};
}

void RectTransform::GetWorldCorners(glm::vec3 (&corners)[4]) const {
    GetLocalCorners(corners);
    glm::mat4 m = localToWorldMatrix();
    for (glm::vec3& c : corners)
        c = glm::vec3(m * glm::vec4(c, 1));
}

// Rotation or negative scale can put any corner at an extreme, so all four are compared.
Rect RectTransform::WorldRect() const {
    glm::vec3 corners[4];
    GetWorldCorners(corners);
    glm::vec2 lo(corners[0]), hi(corners[0]);
    for (const glm::vec3& c : corners) {
        lo = glm::min(lo, glm::vec2(c));
        hi = glm::max(hi, glm::vec2(c));
    }
    return Rect::MinMax(lo, hi);
}

void RectTransform::OnEnable() {
    // The parent may have changed while this object was hidden or detached (a spawned copy).
    Refresh(false);
}

void RectTransform::CopyPlacementFrom(const Transform& other) {
    // While the base class copies, anchoredPosition_ must not be recomputed from anchors that are
    // not copied yet.
    applying_ = true;
    Transform::CopyPlacementFrom(other);
    applying_ = false;
    if (const auto* r = ComponentCast<RectTransform>(&other)) {
        anchorMin_ = r->anchorMin_;
        anchorMax_ = r->anchorMax_;
        pivot_ = r->pivot_;
        anchoredPosition_ = r->anchoredPosition_;
        sizeDelta_ = r->sizeDelta_;
    } else {
        // A plain transform has no anchors to copy: this object keeps its own anchors, pivot and
        // size, and anchoredPosition_ is chosen so that the copied position stays.
        glm::vec3 p = localPosition();
        anchoredPosition_ = glm::vec2(p) - AnchorReference();
    }
    Refresh(true);
}

void RectTransform::OnPlacementChanged() {
    // The inverse of Refresh: what is left after the anchors' share is the anchored position.
    if (!applying_) anchoredPosition_ = glm::vec2(localPosition()) - AnchorReference();
    Transform::OnPlacementChanged();
}

}  // namespace tamsolo

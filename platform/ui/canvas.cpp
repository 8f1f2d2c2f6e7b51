/*
 * Fits root canvases to the screen and lists them in drawing order. Enabling a canvas enters it in
 * a list held by the world's services and fits it at once; disabling or destroying it takes it
 * out. The setters store a value and go through Changed, which notes the change and refits an
 * active canvas. UpdateForScreen settles the scale first, then writes size, pivot, rotation, scale
 * and position to the RectTransform, so that one canvas unit covers scaleFactor pixels.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "platform/render/screen.h"
#include "platform/ui/rect_transform.h"

namespace tamsolo {

namespace {
// The world's live canvases, in the order they were enabled.
struct LiveCanvases {
    std::vector<Canvas*> list;
};

std::vector<Canvas*>& Live() {
    return World::Current().services().Get<LiveCanvases>().list;
}

// Sibling indices from the scene root down, with the persistent scene after the active one, so that
// canvases compare in hierarchy order.
std::vector<int> HierarchyKey(const GameObject* object) {
    // Built from the object upwards, then reversed: the third child of the second root in the
    // active scene gives {0, 1, 2}. Vectors compare element by element and a prefix comes first,
    // so a parent sorts before its children.
    std::vector<int> key;
    for (const GameObject* o = object; o; o = o->parent())
        key.push_back(o->GetSiblingIndex());
    const GameObject* root = object;
    while (root->parent())
        root = root->parent();
    World* world = World::CurrentOrNull();
    key.push_back(world && root->scene() == &world->persistentScene() ? 1 : 0);
    std::reverse(key.begin(), key.end());
    return key;
}
}  // namespace

void Canvas::describe(Type<Canvas>& t) {
    t.property("sortingOrder", &Canvas::sortingOrder, &Canvas::SetSortingOrder)
        .property("scaleMode", &Canvas::scaleMode, &Canvas::SetScaleMode)
        .property("screenMatchMode", &Canvas::screenMatchMode, &Canvas::SetScreenMatchMode)
        .property("referenceResolution", &Canvas::referenceResolution, &Canvas::SetReferenceResolution)
        .property("matchWidthOrHeight", &Canvas::matchWidthOrHeight, &Canvas::SetMatchWidthOrHeight)
        .property("scaleFactor", &Canvas::scaleFactor, &Canvas::SetScaleFactor);
}

Canvas::~Canvas() {
    // A world torn down frees its objects without disabling them first; a template's prototype may go
    // after its world.
    if (LiveCanvases* live = World::FindCurrent<LiveCanvases>()) std::erase(live->list, this);
}

void Canvas::Changed() {
    if (World* world = World::CurrentOrNull()) world->NoteChange();
    if (isActiveAndEnabled()) UpdateForScreen(Screen::size());
}

void Canvas::SetSortingOrder(int value) {
    if (value == sortingOrder_) return;
    sortingOrder_ = value;
    Changed();
}

void Canvas::SetScaleMode(CanvasScaleMode mode) {
    if (mode == scaleMode_) return;
    scaleMode_ = mode;
    Changed();
}

void Canvas::SetScreenMatchMode(ScreenMatchMode mode) {
    if (mode == screenMatchMode_) return;
    screenMatchMode_ = mode;
    Changed();
}

void Canvas::SetReferenceResolution(glm::vec2 value) {
    if (value == referenceResolution_) return;
    // Each side is kept at 1 or more because UpdateForScreen divides by it.
    referenceResolution_ = glm::max(value, glm::vec2(1));
    Changed();
}

void Canvas::SetMatchWidthOrHeight(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    if (value == matchWidthOrHeight_) return;
    matchWidthOrHeight_ = value;
    Changed();
}

void Canvas::SetScaleFactor(float value) {
    // Kept above zero because the canvas size is the screen size divided by it. With
    // ScaleWithScreenSize the next fit of a root canvas replaces the value set here.
    value = std::max(value, 0.0001f);
    if (value == scaleFactor_) return;
    scaleFactor_ = value;
    Changed();
}

// Asks only whether an ancestor has a Canvas, not whether that one is enabled, so a canvas under a
// disabled one does not become a root.
bool Canvas::isRootCanvas() const {
    for (GameObject* o = gameObject() ? gameObject()->parent() : nullptr; o; o = o->parent()) {
        if (o->GetComponent<Canvas>()) return false;
    }
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (GameObject* o = gameObject() ? gameObject()->parent() : nullptr; o; o = o->parent()) {
        if (auto* c = o->GetComponent<Canvas>()) root = c;
    }
    return root;
}

RectTransform* Canvas::rectTransform() const {
    return RectTransform::Of(gameObject());
}

void Canvas::UpdateForScreen(glm::ivec2 screen) {
    RectTransform* rt = rectTransform();
    if (!rt || !isRootCanvas() || screen.x <= 0 || screen.y <= 0) return;
    const glm::vec2 size(screen);
    if (scaleMode_ == CanvasScaleMode::ScaleWithScreenSize) {
        // Pixels per reference unit on each axis. For a 1920×1080 reference on a 1024×768 screen
        // this is about 0.533 and 0.711: Expand takes 0.533, while Shrink takes 0.711 and leaves a
        // canvas of 1440×1080 units.
        const glm::vec2 fit = size / referenceResolution_;
        switch (screenMatchMode_) {
            case ScreenMatchMode::Expand:
                scaleFactor_ = std::min(fit.x, fit.y);
                break;
            case ScreenMatchMode::Shrink:
                scaleFactor_ = std::max(fit.x, fit.y);
                break;
            case ScreenMatchMode::MatchWidthOrHeight: {
                // Weighted in log space so that halving one side and doubling the other cancel out.
                float logWidth = std::log2(fit.x);
                float logHeight = std::log2(fit.y);
                // With fits of 2 and 0.5 the logs are 1 and -1; a match of 0.5 gives 0, hence a
                // scale of 1. A match of 0 gives 2 (width alone) and 1 gives 0.5 (height alone).
                scaleFactor_ = std::exp2(logWidth + (logHeight - logWidth) * matchWidthOrHeight_);
                break;
            }
        }
    }
    const float s = scaleFactor_;
    rt->SetPlacement({0, 0}, {0, 0}, rt->anchoredPosition(), size / s);
    // The pivot is centred because the position written at the end is the middle of the screen.
    rt->SetPivot({0.5f, 0.5f});
    // The screen is the canvas's world whatever object it hangs under.
    glm::vec3 parentScale{1, 1, 1};
    if (Transform* p = rt->parent()) parentScale = p->lossyScale();
    // Divides out the parent's scale so that the world scale comes to s, s, 1: with s = 0.5 under
    // a parent scaled by 2, the local scale is 0.25. A parent axis of zero counts as 1 to avoid
    // dividing by it.
    glm::vec3 scale{s / (parentScale.x != 0 ? parentScale.x : 1),
                    s / (parentScale.y != 0 ? parentScale.y : 1),
                    1 / (parentScale.z != 0 ? parentScale.z : 1)};
    if (rt->rotation() != glm::quat(1, 0, 0, 0)) rt->SetRotation(glm::quat(1, 0, 0, 0));
    if (rt->localScale() != scale) rt->SetLocalScale(scale);
    glm::vec3 centre{size.x / 2, size.y / 2, 0};
    // Differences of up to a thousandth of a pixel are accepted, so float rounding alone does not
    // cause another write.
    if (glm::vec3 p = rt->position();
        std::abs(p.x - centre.x) > 1e-3f || std::abs(p.y - centre.y) > 1e-3f || std::abs(p.z) > 1e-3f)
        rt->SetPosition(centre);
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    // Each key is built once here rather than in every comparison of the sort, since it walks up
    // the whole parent chain.
    std::vector<std::pair<std::vector<int>, Canvas*>> keyed;
    for (Canvas* c : Live()) {
        if (c->isActiveAndEnabled() && c->isRootCanvas())
            keyed.emplace_back(HierarchyKey(c->gameObject()), c);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.second->sortingOrder() != b.second->sortingOrder())
            return a.second->sortingOrder() < b.second->sortingOrder();
        return a.first < b.first;
    });
    std::vector<Canvas*> out;
    out.reserve(keyed.size());
    for (auto& [key, c] : keyed)
        out.push_back(c);
    return out;
}

float Canvas::ReferenceScale(glm::ivec2 screen) {
    return std::min(static_cast<float>(screen.x) / 1920.0f, static_cast<float>(screen.y) / 1080.0f);
}

glm::vec2 Canvas::ReferencePointToScreen(glm::vec2 topLeftPoint, glm::ivec2 screen) {
    const float s = ReferenceScale(screen);
    const glm::vec2 centre = glm::vec2(screen) / 2.0f;
    // Offsets are taken from the design's centre (960, 540), and y flips from down to up. On
    // 1024×768 the design's top left (0, 0) lands at (0, 672), leaving 96 pixels above it.
    return {centre.x + (topLeftPoint.x - 960) * s, centre.y - (topLeftPoint.y - 540) * s};
}

void Canvas::Awake() {
    if (gameObject()) RectTransform::Ensure(*gameObject());
}

void Canvas::OnEnable() {
    // The search keeps a canvas from being listed, and so drawn, twice.
    if (std::find(Live().begin(), Live().end(), this) == Live().end()) Live().push_back(this);
    UpdateForScreen(Screen::size());
}

void Canvas::OnDisable() {
    std::erase(Live(), this);
}

}  // namespace tamsolo

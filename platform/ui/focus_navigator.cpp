#include "platform/ui/focus_navigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/render/draw_list.h"
#include "platform/render/render_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/focus_first.h"
#include "platform/ui/focus_skip.h"
#include "platform/ui/focus_target.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"

namespace tamsolo {

namespace {

constexpr unsigned kPressEvents = kPointerDown | kPointerClick;

// Whether the object itself takes a tap: a live handler of presses that is not a disabled selectable.
bool TakesPress(const GameObject* object) {
    if (!object || !object->activeInHierarchy()) return false;
    for (const auto& c : object->components()) {
        auto* handler = ComponentCast<PointerHandler>(c.get());
        if (!handler || !c->isActiveAndEnabled() || c->IsDestroyPendingComponent()) continue;
        if (!(handler->HandledPointerEvents() & kPressEvents)) continue;
        if (auto* selectable = ComponentCast<Selectable>(c.get());
            selectable && !selectable->IsInteractable())
            continue;
        return true;
    }
    return false;
}

// The object that a tap landing on `hit` presses: the nearest one from it upwards that takes a tap.
GameObject* PressedBy(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->parent())
        if (TakesPress(o)) return o;
    return nullptr;
}

Rect ScreenRect(const GameObject* object) {
    RectTransform* rect = RectTransform::Of(object);
    return rect ? rect->WorldRect() : Rect{};
}

bool Inside(const GameObject* object, const GameObject* ancestor) {
    for (const GameObject* o = object; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

FocusTarget* KeysOnly(const GameObject* object) {
    FocusTarget* target = object ? object->GetComponent<FocusTarget>() : nullptr;
    return target && target->isActiveAndEnabled() ? target : nullptr;
}

Canvas* RootCanvasOf(GameObject* object) {
    Canvas* root = nullptr;
    for (GameObject* o = object; o; o = o->parent())
        if (Canvas* c = o->GetComponent<Canvas>()) root = c;
    return root;
}

void Collect(GameObject& object, std::vector<GameObject*>& out) {
    if (!object.activeInHierarchy()) return;
    if ((TakesPress(&object) || KeysOnly(&object)) && !object.GetComponent<FocusSkip>())
        out.push_back(&object);
    for (const auto& child : object.children())
        Collect(*child, out);
}

// Rows from the top, each from the left: a target starts a new row when its centre lies below the
// row's first by more than half the smaller of their heights.
void LayoutOrder(std::vector<GameObject*>& targets) {
    struct Item {
        GameObject* object;
        Rect rect;
    };
    std::vector<Item> items;
    items.reserve(targets.size());
    for (GameObject* t : targets)
        items.push_back({t, ScreenRect(t)});
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.rect.center().y > b.rect.center().y; });
    std::vector<Item> ordered;
    ordered.reserve(items.size());
    for (size_t start = 0; start < items.size();) {
        size_t end = start + 1;
        const Item& first = items[start];
        while (end < items.size()) {
            const float gap = first.rect.center().y - items[end].rect.center().y;
            if (gap > std::min(first.rect.height, items[end].rect.height) / 2) break;
            ++end;
        }
        std::stable_sort(items.begin() + static_cast<std::ptrdiff_t>(start),
                         items.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const Item& a, const Item& b) { return a.rect.center().x < b.rect.center().x; });
        ordered.insert(ordered.end(), items.begin() + static_cast<std::ptrdiff_t>(start),
                       items.begin() + static_cast<std::ptrdiff_t>(end));
        start = end;
    }
    for (size_t i = 0; i < ordered.size(); ++i)
        targets[i] = ordered[i].object;
}

}  // namespace

FocusNavigator::FocusNavigator(World& world) : world_(world), slot_(world.services(), this) {}

FocusNavigator::~FocusNavigator() = default;

FocusNavigator* FocusNavigator::Current() {
    return World::FindCurrent<FocusNavigator>();
}

bool FocusNavigator::IsTarget(GameObject* object) const {
    EventSystem* events = EventSystem::current();
    if (!events || !object || !object->activeInHierarchy()) return false;
    const Rect rect = ScreenRect(object);
    if (rect.width <= 0 || rect.height <= 0) return false;
    // Taking no touches itself, it counts while nothing of another canvas lies over its centre.
    if (KeysOnly(object)) {
        GameObject* hit = events->RaycastTop(rect.center());
        return !hit || RootCanvasOf(hit) == RootCanvasOf(object);
    }
    if (!TakesPress(object)) return false;
    if (PressedBy(events->RaycastTop(rect.center())) == object) return true;
    // An item of a scroll view out of its view: reachable when the view itself can be touched.
    ScrollRect* scroll = object->GetComponentInParent<ScrollRect>();
    if (!scroll || !scroll->isActiveAndEnabled()) return false;
    RectTransform* content = scroll->content.get();
    if (!content || !Inside(object, content->gameObject())) return false;
    RectTransform* view = scroll->viewport ? scroll->viewport.get() : RectTransform::Of(scroll->gameObject());
    if (!view) return false;
    GameObject* hit = events->RaycastTop(view->WorldRect().center());
    return hit && Inside(hit, scroll->gameObject());
}

std::vector<GameObject*> FocusNavigator::Targets() const {
    std::vector<GameObject*> found;
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder())
        if (canvas->gameObject()) Collect(*canvas->gameObject(), found);
    std::vector<GameObject*> targets;
    targets.reserve(found.size());
    for (GameObject* object : found)
        if (IsTarget(object)) targets.push_back(object);
    // What lies over its parent's centre (a lock on a cell) takes the tap there, scrolled in or out.
    std::erase_if(targets, [&targets](GameObject* object) {
        const glm::vec2 centre = ScreenRect(object).center();
        return std::any_of(targets.begin(), targets.end(), [&](GameObject* other) {
            return other != object && Inside(other, object) && ScreenRect(other).Contains(centre);
        });
    });
    LayoutOrder(targets);
    return targets;
}

GameObject* FocusNavigator::MainTarget(const std::vector<GameObject*>& targets) const {
    for (GameObject* t : targets)
        if (t->GetComponent<FocusFirst>()) return t;
    GameObject* best = nullptr;
    float bestArea = -1;
    for (GameObject* t : targets) {
        const Rect r = ScreenRect(t);
        // A clearly larger target is the screen's main thing; among near equals the first in order.
        if (r.width * r.height > bestArea * 1.05f) {
            best = t;
            bestArea = r.width * r.height;
        }
    }
    return best;
}

GameObject* FocusNavigator::Recover(const std::vector<GameObject*>& targets) {
    // The newest earlier focus that can be pressed again; covered ones stay for when their cover goes.
    std::erase_if(history_, [](const Ref<GameObject>& r) { return !r.get(); });
    for (auto it = history_.rbegin(); it != history_.rend(); ++it) {
        GameObject* earlier = it->get();
        if (std::find(targets.begin(), targets.end(), earlier) == targets.end()) continue;
        history_.erase(std::next(it).base());
        return earlier;
    }
    return nullptr;
}

void FocusNavigator::Remember(GameObject* object) {
    if (!object) return;
    std::erase_if(history_, [object](const Ref<GameObject>& r) { return r.get() == object; });
    history_.emplace_back(object);
    if (history_.size() > 16) history_.erase(history_.begin());
}

void FocusNavigator::Land(GameObject* target) {
    if (GameObject* before = focused_.get(); before != target) Remember(before);
    focused_ = Ref<GameObject>(target);
    shown_ = true;
    movedAt_ = Time::unscaledTime();
    if (ScrollRect* scroll = target->GetComponentInParent<ScrollRect>())
        scroll->ScrollToShow(ScreenRect(target));
    world_.NoteChange();
    for (size_t i = 0; i < listeners_.size(); ++i) {
        Listener listener = listeners_[i].listener;  // a listener may add or remove others
        listener(*target);
        if (!focused_.get()) break;
    }
}

bool FocusNavigator::Focus(GameObject* target) {
    if (!target || !IsTarget(target)) return false;
    Land(target);
    return true;
}

bool FocusNavigator::MoveFocus(Move move) {
    const std::vector<GameObject*> targets = Targets();
    if (targets.empty()) return false;
    GameObject* current = focused_.get();
    auto at = std::find(targets.begin(), targets.end(), current);
    if (at == targets.end()) {
        // No focus yet, or it went away: come back to the one before, else the screen's main thing.
        GameObject* start = Recover(targets);
        Land(start ? start : MainTarget(targets));
        return true;
    }
    if (!shown_) {
        Land(current);  // the first key after a touch shows where the focus is
        return true;
    }
    const size_t index = static_cast<size_t>(at - targets.begin());
    GameObject* next = nullptr;
    if (move == Move::Next) {
        next = targets[(index + 1) % targets.size()];
    } else if (move == Move::Previous) {
        next = targets[(index + targets.size() - 1) % targets.size()];
    } else {
        const glm::vec2 dir = move == Move::Left    ? glm::vec2(-1, 0)
                              : move == Move::Right ? glm::vec2(1, 0)
                              : move == Move::Up    ? glm::vec2(0, 1)
                                                    : glm::vec2(0, -1);
        const glm::vec2 from = ScreenRect(current).center();
        float best = std::numeric_limits<float>::max();
        for (GameObject* t : targets) {
            if (t == current) continue;
            const glm::vec2 d = ScreenRect(t).center() - from;
            const float along = d.x * dir.x + d.y * dir.y;
            if (along <= 1) continue;
            const float across = std::abs(d.x * dir.y - d.y * dir.x);
            if (across > 2 * along) continue;  // more beside than ahead: not that way
            // Straight ahead wins over nearer but far to the side.
            const float score = along + 2 * across;
            if (score < best) {
                best = score;
                next = t;
            }
        }
        if (!next) return true;  // at the edge: the focus stays
    }
    Land(next);
    return true;
}

bool FocusNavigator::PressFocused() {
    GameObject* target = focused_.get();
    if (!target || !IsTarget(target)) return false;
    if (FocusTarget* keysOnly = KeysOnly(target)) {
        keysOnly->onPress.Invoke();
        return true;
    }
    PointerEventData data;
    data.pointerId = -2;  // neither the mouse nor a finger
    data.position = data.pressPosition = ScreenRect(target).center();
    data.pressed = true;
    data.eligibleForClick = true;
    data.pointerPress = Ref<GameObject>(target);
    data.rawPointerPress = Ref<GameObject>(target);
    Ref<GameObject> keep(target);
    EventSystem::Execute(target, kPointerDown, data);
    data.pressed = false;
    if (GameObject* still = keep.get()) EventSystem::Execute(still, kPointerUp, data);
    if (GameObject* still = keep.get()) EventSystem::Execute(still, kPointerClick, data);
    return true;
}

void FocusNavigator::Hide() {
    if (!shown_) return;
    shown_ = false;
    world_.NoteChange();
}

void FocusNavigator::Process() {
    // Most frames: no ring, no key, no scan; nothing more to look at.
    if (!shown_ && scan_ == Scan::Off && !Input::anyKeyDown()) return;
    if (shown_ && (Input::touchCount() > 0 || Input::GetMouseButtonDown(0))) Hide();
    // The focused target went away or was covered: the focus follows at the next key, but the ring
    // must not stay on what cannot be pressed.
    if (shown_ && world_.changeVersion() != checkedVersion_) {
        checkedVersion_ = world_.changeVersion();
        GameObject* current = focused_.get();
        if (!current || !IsTarget(current)) {
            // Covered by a dialog: remembered for when it closes; the focus goes into the dialog (or back
            // to where it was before the one that just closed).
            Remember(current);
            focused_ = {};
            const std::vector<GameObject*> targets = Targets();
            GameObject* next = Recover(targets);
            if (!next) next = MainTarget(targets);
            if (next)
                Land(next);
            else
                world_.NoteChange();
        }
    }
    const bool typing = Input::textInputWanted();
    if (scan_ != Scan::Off && !typing) {
        ProcessScan();
        return;
    }
    if (!Input::anyKeyDown()) {
        Animate();
        return;
    }
    const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    if (Input::GetKeyDown(KeyCode::Tab)) MoveFocus(shift ? Move::Previous : Move::Next);
    if (!typing && !arrowsClaimed()) {
        if (Input::GetKeyDown(KeyCode::LeftArrow)) MoveFocus(Move::Left);
        if (Input::GetKeyDown(KeyCode::RightArrow)) MoveFocus(Move::Right);
        if (Input::GetKeyDown(KeyCode::UpArrow)) MoveFocus(Move::Up);
        if (Input::GetKeyDown(KeyCode::DownArrow)) MoveFocus(Move::Down);
    }
    if (!typing && !pressClaimed() && PressKeyDown()) {
        if (ringShown() && IsTarget(focused()))
            PressFocused();
        else
            MoveFocus(Move::Next);  // the first press shows where the focus is
    }
    Animate();
}

void FocusNavigator::ProcessScan() {
    const float now = Time::unscaledTime();
    if (pressClaimed()) {
        scannedAt_ = now;  // the screen has the switch: the focus waits
    } else if (scan_ == Scan::TwoSwitches) {
        if (Input::GetKeyDown(KeyCode::Space)) {
            MoveFocus(Move::Next);
            scannedAt_ = now;
        }
        if (Input::GetKeyDown(KeyCode::Return)) {
            if (ringShown() && IsTarget(focused())) PressFocused();
        }
    } else if (Input::GetKeyDown(KeyCode::Space)) {
        if (ringShown() && IsTarget(focused()))
            PressFocused();
        else
            MoveFocus(Move::Next);
        scannedAt_ = now;
    } else if (now - scannedAt_ >= scanSeconds_) {
        MoveFocus(Move::Next);
        scannedAt_ = now;
    }
    Animate();
}

void FocusNavigator::Animate() {
    if (ringShown() && Time::unscaledTime() - movedAt_ < pulseSeconds)
        if (RenderSystem* render = RenderSystem::Current()) render->RequestRedraw();
}

void FocusNavigator::SetScan(Scan scan, float seconds) {
    scan_ = scan;
    scanSeconds_ = std::clamp(seconds, 1.0f, 5.0f);
    scannedAt_ = Time::unscaledTime();
}

bool FocusNavigator::PressKeyDown() {
    const FocusNavigator* focus = Current();
    const Scan mode = focus ? focus->scan() : Scan::Off;
    const bool space = Input::GetKeyDown(KeyCode::Space), enter = Input::GetKeyDown(KeyCode::Return);
    switch (mode) {
        case Scan::OneSwitch:
            return space;
        case Scan::TwoSwitches:
            return enter;
        case Scan::Off:
            break;
    }
    return space || enter;
}

int FocusNavigator::AddListener(Listener listener) {
    listeners_.push_back({nextListener_, std::move(listener)});
    return nextListener_++;
}

void FocusNavigator::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

Rect FocusNavigator::FocusedRect() const {
    return ringShown() ? ScreenRect(focused()) : Rect{};
}

void FocusNavigator::Draw(DrawList& list, glm::ivec2 outputSize) const {
    const Rect r = FocusedRect();
    if (r.width <= 0 || r.height <= 0) return;
    // Thick enough to see from across a room, scaled with the screen; it breathes for a moment after
    // each move so the eye finds it, then holds still.
    const float unit = static_cast<float>(std::min(outputSize.x, outputSize.y)) / 1080.0f;
    const float since = Time::unscaledTime() - movedAt_;
    const float pulse = since < pulseSeconds ? 0.5f + 0.5f * std::cos(since * 6.2832f * 1.5f) : 1.0f;
    const float thick = std::max(3.0f, unit * (10 + 6 * pulse));
    const float gap = unit * 6;
    // Window pixels: top left origin, y down.
    const float x0 = r.x - gap - thick, x1 = r.xMax() + gap + thick;
    const float y0 = static_cast<float>(outputSize.y) - (r.yMax() + gap + thick);
    const float y1 = static_cast<float>(outputSize.y) - (r.y - gap - thick);
    const float w = x1 - x0, h = y1 - y0;
    const Color dark(0.10f, 0.10f, 0.35f, 0.85f);
    const Color bright(1.0f, 0.80f, 0.10f, 1.0f);
    const float edge = std::max(1.0f, thick / 4);
    // A dark edge on both sides keeps the yellow band visible on light and dark pictures alike.
    list.AddRect(nullptr, {x0 - edge, y0 - edge, w + 2 * edge, thick + 2 * edge}, {0, 0, 1, 1}, dark);
    list.AddRect(nullptr, {x0 - edge, y1 - thick - edge, w + 2 * edge, thick + 2 * edge}, {0, 0, 1, 1}, dark);
    list.AddRect(nullptr, {x0 - edge, y0 - edge, thick + 2 * edge, h + 2 * edge}, {0, 0, 1, 1}, dark);
    list.AddRect(nullptr, {x1 - thick - edge, y0 - edge, thick + 2 * edge, h + 2 * edge}, {0, 0, 1, 1}, dark);
    list.AddRect(nullptr, {x0, y0, w, thick}, {0, 0, 1, 1}, bright);
    list.AddRect(nullptr, {x0, y1 - thick, w, thick}, {0, 0, 1, 1}, bright);
    list.AddRect(nullptr, {x0, y0, thick, h}, {0, 0, 1, 1}, bright);
    list.AddRect(nullptr, {x1 - thick, y0, thick, h}, {0, 0, 1, 1}, bright);
}

}  // namespace tamsolo

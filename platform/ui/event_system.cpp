/*
 * Turns touches and mouse state into pointer events on UI objects. Process keeps one record per
 * pointer, updates its position and passes it to Press, Move or Release; these ray cast for the
 * topmost graphic, then climb its parents to the nearest object that handles the event. The record
 * carries the press target, drag target and hovered object from frame to frame, so each stage
 * relies on what the previous one stored. Handlers may destroy or disable objects, so targets are
 * held as references and looked up again between calls.
 */
#include "platform/ui/event_system.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <set>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tree.h"

namespace tamsolo {

namespace {

// Handlers on one object that take `event` now, as references: a handler may destroy what follows.
std::vector<Ref<Component>> HandlersOn(GameObject* object, unsigned event) {
    std::vector<Ref<Component>> out;
    // An inactive object takes no events, so a search for a handler moves on to its parent.
    if (!object || !object->activeInHierarchy()) return out;
    for (const auto& c : object->components()) {
        auto* h = ComponentCast<PointerHandler>(c.get());
        // A component counts only if it is a handler, is enabled, is not about to be destroyed and
        // names this event in its mask.
        if (h && c->isActiveAndEnabled() && !c->IsDestroyPendingComponent() &&
            (h->HandledPointerEvents() & event))
            out.emplace_back(c.get());
    }
    return out;
}

void Call(PointerHandler& h, unsigned event, PointerEventData& data) {
    switch (event) {
        case kPointerEnter:
            h.OnPointerEnter(data);
            break;
        case kPointerExit:
            h.OnPointerExit(data);
            break;
        case kPointerDown:
            h.OnPointerDown(data);
            break;
        case kPointerUp:
            h.OnPointerUp(data);
            break;
        case kPointerClick:
            h.OnPointerClick(data);
            break;
        case kInitializePotentialDrag:
            h.OnInitializePotentialDrag(data);
            break;
        case kBeginDrag:
            h.OnBeginDrag(data);
            break;
        case kDrag:
            h.OnDrag(data);
            break;
        case kEndDrag:
            h.OnEndDrag(data);
            break;
        case kSelect:
            h.OnSelect();
            break;
        case kDeselect:
            h.OnDeselect();
            break;
        default:
            break;
    }
}

bool InsideQuad(const glm::vec2 (&q)[4], glm::vec2 p) {
    // Convex quad in either winding: p is inside when it is on the same side of every edge.
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        glm::vec2 a = q[i], b = q[(i + 1) % 4];
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        // Cross products this near zero count as on the edge and favour neither side, so a point
        // on the border is inside.
        int s = cross > 1e-4f ? 1 : (cross < -1e-4f ? -1 : 0);
        if (s == 0) continue;
        if (sign == 0)
            sign = s;
        else if (s != sign)
            return false;
    }
    return true;
}

}  // namespace

EventSystem::EventSystem(World& world) : slot_(world.services(), this) {}

EventSystem::~EventSystem() = default;

EventSystem* EventSystem::current() {
    return World::FindCurrent<EventSystem>();
}

float EventSystem::DragThresholdOnScreen() const {
    // Scales the threshold with the screen, so a drag needs the same share of it everywhere: 10
    // pixels in the 1920×1080 design become 20 at 3840×2160.
    return pixelDragThreshold * Canvas::ReferenceScale(Screen::size());
}

GameObject* EventSystem::GetEventHandler(GameObject* start, unsigned event) {
    // Starts with the object itself, so a label without a handler passes the event to the button
    // above it.
    for (GameObject* o = start; o; o = o->parent()) {
        if (!HandlersOn(o, event).empty()) return o;
    }
    return nullptr;
}

bool EventSystem::Execute(GameObject* target, unsigned event, PointerEventData& data) {
    // The list is taken before the first call, so the set of handlers is fixed even if one of them
    // adds or removes components.
    auto handlers = HandlersOn(target, event);
    for (auto& ref : handlers) {
        // An earlier handler may have destroyed or disabled this one.
        if (Component* c = ref.get(); c && c->isActiveAndEnabled())
            Call(*ComponentCast<PointerHandler>(c), event, data);
    }
    // True when the object had handlers at the start, even if a later one was skipped.
    return !handlers.empty();
}

GameObject* EventSystem::ExecuteHierarchy(GameObject* start, unsigned event, PointerEventData& data) {
    // The event stops at the nearest object that takes it; parents further up do not get it.
    GameObject* target = GetEventHandler(start, event);
    if (target) Execute(target, event, data);
    return target;
}

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 p) const {
    std::vector<RaycastResult> hits;
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        UiTree::Walk(*canvas, [&](const UiTree::Visit& v) {
            if (!v.graphic.raycastTarget()) return;
            // The clip area is compared with the screen point, so parts of a graphic that are
            // clipped away cannot be hit.
            if (v.clip && !v.clip->Contains(p)) return;
            RectTransform* rt = v.graphic.rectTransform();
            if (!rt) return;
            Rect r = rt->rect();
            // Corners go round the rectangle in order, as InsideQuad needs; a crossed order would
            // break its edge test.
            const glm::vec2 local[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
            glm::vec2 screen[4];
            for (int i = 0; i < 4; ++i)
                screen[i] = glm::vec2(v.localToScreen * glm::vec4(local[i], 0, 1));
            // The corners are tested after transformation, so rotated and scaled graphics are hit
            // where they appear.
            if (!InsideQuad(screen, p)) return;
            // Back into the graphic's own space, where HitTest can refuse a point that is inside
            // the rectangle.
            glm::vec2 inLocal(glm::inverse(v.localToScreen) * glm::vec4(p, 0, 1));
            if (!v.graphic.HitTest(inLocal)) return;
            hits.push_back({&v.graphic, v.graphic.gameObject(), canvas});
        });
    }
    // Collected in draw order, bottom first; reversed, the front element is the topmost.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

GameObject* EventSystem::RaycastTop(glm::vec2 p) const {
    auto hits = RaycastAll(p);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    if (selected_.get() == object) return;
    PointerEventData none;
    GameObject* old = selected_.get();
    // Stored before the deselect call, so a handler that asks sees the new selection, and one that
    // selects something else is not overwritten.
    selected_ = object;
    if (old) Execute(old, kDeselect, none);
    // Skipped if the deselect handler changed the selection or destroyed the object.
    if (object && selected_.get() == object) Execute(object, kSelect, none);
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* data = pointer(pointerId);
    return data && data->pointerEnter;
}

void EventSystem::EnterExit(PointerEventData& data, GameObject* now) {
    GameObject* old = data.pointerEnter.get();
    if (old == now) return;
    // Exit what is no longer under the pointer, enter what newly is; a common ancestor stays entered.
    GameObject* common = nullptr;
    // Finds the nearest ancestor of the old object that also holds the new one. Moving from A/B/C
    // to A/B/D gives B, so C is exited, D is entered, and A and B hear nothing.
    for (GameObject* a = old; a && !common; a = a->parent()) {
        if (now && now->IsChildOf(a)) common = a;
    }
    // Set before the calls, so handlers see the new object as the one under the pointer.
    data.pointerEnter = now;
    // Both chains are gathered first, because a handler may move or destroy objects while they are
    // being notified.
    std::vector<Ref<GameObject>> exits, enters;
    for (GameObject* o = old; o && o != common; o = o->parent())
        exits.emplace_back(o);
    for (GameObject* o = now; o && o != common; o = o->parent())
        enters.emplace_back(o);
    for (auto& o : exits)
        Execute(o.get(), kPointerExit, data);
    for (auto& o : enters)
        Execute(o.get(), kPointerEnter, data);
}

void EventSystem::Press(PointerEventData& data) {
    data.pressed = true;
    data.eligibleForClick = true;
    data.delta = {0, 0};
    data.dragging = false;
    // Reset on each press; the handlers of the potential drag event below can switch it off to
    // start dragging without a threshold.
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    GameObject* over = RaycastTop(data.position);
    EnterExit(data, over);

    // Pressing elsewhere ends the selection (an input field stops editing).
    GameObject* selectable = GetEventHandler(over, kSelect);
    // Null when nothing under the pointer can be selected, which clears the selection.
    SetSelectedGameObject(selectable);

    GameObject* target = ExecuteHierarchy(over, kPointerDown, data);
    // An object that takes clicks but not pointer down must still be remembered, or Release would
    // have nothing to click.
    if (!target) target = GetEventHandler(over, kPointerClick);
    const double now = World::CurrentOrNull() ? World::CurrentOrNull()->time().unscaledTime : 0;
    if (target && target == data.pointerPress.get() && now - data.clickTime < 0.3)
        ++data.clickCount;
    else
        data.clickCount = 1;
    data.pointerPress = target;
    data.rawPointerPress = over;
    // Looked up separately from the press target: a button inside a scroll view can take the press
    // while the view takes the drag.
    data.pointerDrag = GetEventHandler(over, kDrag);
    if (GameObject* drag = data.pointerDrag.get()) Execute(drag, kInitializePotentialDrag, data);
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.get();
    if (!data.pressed || !drag) return;
    bool justBegan = false;
    if (!data.dragging) {
        float moved = glm::distance(data.pressPosition, data.position);
        // Measured from the press point, not the last frame, so slow movement adds up to a drag.
        if (data.useDragThreshold && moved < DragThresholdOnScreen()) return;
        Execute(drag, kBeginDrag, data);
        data.dragging = true;
        justBegan = true;
    }
    // A press that became a drag no longer clicks what it started on.
    if (GameObject* press = data.pointerPress.get(); press && press != data.pointerDrag.get()) {
        Execute(press, kPointerUp, data);
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    // Read again because the calls above may have destroyed the target. The first drag call
    // follows the begin at once; later ones need movement.
    if (GameObject* still = data.pointerDrag.get(); still && (justBegan || data.IsPointerMoving()))
        Execute(still, kDrag, data);
}

void EventSystem::Move(PointerEventData& data) {
    EnterExit(data, RaycastTop(data.position));
    ProcessDrag(data);
}

void EventSystem::Release(PointerEventData& data, bool canceled, bool leaves) {
    // What is under the pointer now, which may differ from what was pressed.
    GameObject* over = RaycastTop(data.position);
    if (GameObject* press = data.pointerPress.get()) {
        Execute(press, kPointerUp, data);
        GameObject* clickHandler = GetEventHandler(over, kPointerClick);
        // A click needs the release to be over the object that was pressed: sliding off a button
        // before letting go sends pointer up but no click.
        if (!canceled && data.eligibleForClick && data.pointerPress.get() == clickHandler) {
            const double now = World::CurrentOrNull() ? World::CurrentOrNull()->time().unscaledTime : 0;
            data.clickTime = now;
            Execute(press, kPointerClick, data);
        }
    }
    // Comes after pointer up and click, and only if a begin was sent.
    if (GameObject* drag = data.pointerDrag.get(); drag && data.dragging) Execute(drag, kEndDrag, data);
    data.pressed = false;
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
    data.dragging = false;
    // A lifted finger is no longer over anything, while a mouse keeps hovering where it was
    // released.
    EnterExit(data, leaves ? nullptr : over);
}

void EventSystem::Process() {
    std::set<int> seen;
    bool mouseTouch = false;
    for (const Touch& touch : Input::touches()) {
        const bool isMouse = touch.type == TouchType::Mouse;
        // The held mouse and the hovering mouse share one id, so hover state carries over into a
        // press and back.
        const int id = isMouse ? PointerEventData::kMousePointerId : touch.fingerId;
        mouseTouch = mouseTouch || isMouse;
        seen.insert(id);
        auto [it, fresh] = pointers_.try_emplace(id);
        PointerEventData& data = it->second;
        data.pointerId = id;
        // A new pointer has no earlier position, so its first delta is zero and not a jump from
        // the origin.
        data.delta = fresh ? glm::vec2(0) : touch.position - data.position;
        data.position = touch.position;
        switch (touch.phase) {
            case TouchPhase::Began:
                Press(data);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (!data.pressed) Press(data);  // began before this system saw it
                Move(data);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (data.pressed) {
                    // The last movement reaches hover and drag handlers before the press ends.
                    Move(data);
                    Release(data, touch.phase == TouchPhase::Canceled, !isMouse);
                }
                break;
        }
    }
    if (Input::mousePresent() && !mouseTouch) {
        // Hover: a mouse without its button held still enters and leaves (the highlighted tint).
        const int id = PointerEventData::kMousePointerId;
        seen.insert(id);
        PointerEventData& data = pointers_[id];
        data.pointerId = id;
        glm::vec2 position(Input::mousePosition());
        data.delta = position - data.position;
        data.position = position;
        // Still marked pressed though no mouse touch is reported: the end was missed, so the press
        // is cancelled without a click.
        const bool released = data.pressed;
        if (released) Release(data, true, false);
        const World* world = World::CurrentOrNull();
        const uint64_t version = world ? world->changeVersion() : 0;
        // Ray casts only when the result could differ: the mouse moved, a press just ended, or the
        // world changed, such as a panel opening under a resting mouse. Without a world there is
        // no version to compare, so it tests each time.
        if (released || position != hoverPosition_ || version != hoverVersion_ || !world) {
            hoverPosition_ = position;
            hoverVersion_ = version;
            EnterExit(data, RaycastTop(position));
        }
    } else {
        // Forgets the version, so the first hover after a press or absence tests again once the
        // world's version is above 0.
        hoverVersion_ = 0;
    }
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (seen.count(it->first)) {
            ++it;
            continue;
        }
        // A finger that is gone leaves whatever it was over.
        if (it->second.pressed) Release(it->second, true, true);
        // Does nothing after a Release that already left; it serves pointers that were only
        // hovering or had ended normally.
        EnterExit(it->second, nullptr);
        it = pointers_.erase(it);
    }
}

}  // namespace tamsolo

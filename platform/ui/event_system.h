#pragma once

#include <glm/vec2.hpp>
#include <map>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/services.h"
#include "platform/ui/pointer_event_data.h"

namespace tamsolo {

class World;

class Canvas;
class GameObject;
class Graphic;

/// One graphic under a point.
struct RaycastResult {
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
    Canvas* canvas = nullptr;  ///< the root canvas it was found under
};

/// Turns Input's touches and mouse into pointer events on UI objects, once per frame.
///
/// A pointer hits the topmost raycast target under it: root canvases by sortingOrder (higher first), then
/// the later sibling over the earlier, children over their parent; masks cut off what lies outside them.
/// A press belongs to the handler it started on: it receives the up wherever the pointer is released, and
/// the click only when released over it again. Once the pointer moves past the drag threshold the drag
/// handler (a scroll view) takes over, and the pressed handler gets its up without a click.
class EventSystem {
public:
    explicit EventSystem(World& world);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    /// The current world's event system: the most recently made one still alive.
    static EventSystem* current();

    /// Reads this frame's touches and mouse and dispatches their events.
    void Process();

    /// The hits at a screen point (pixels from the bottom left), topmost first.
    std::vector<RaycastResult> RaycastAll(glm::vec2 screenPoint) const;
    /// The topmost object hit at a screen point, or nullptr.
    GameObject* RaycastTop(glm::vec2 screenPoint) const;

    /// The drag threshold, in canvas units of a 1080-tall design (scaled to the screen when used).
    float pixelDragThreshold = 10;
    /// The threshold in screen pixels on the current screen.
    float DragThresholdOnScreen() const;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    /// Moves the selection, telling the old and new objects' handlers.
    void SetSelectedGameObject(GameObject* object);

    /// The state of a pointer this frame (a touch's fingerId, or the mouse), nullptr when unknown.
    const PointerEventData* pointer(int pointerId) const;
    /// Whether a pointer is over a UI object now.
    bool IsPointerOverGameObject(int pointerId = PointerEventData::kMousePointerId) const;

    /// The nearest object from `start` upwards with a handler for `event` (a PointerEventMask bit).
    static GameObject* GetEventHandler(GameObject* start, unsigned event);
    /// Sends `event` to every handler for it on `target`; false when there was none.
    static bool Execute(GameObject* target, unsigned event, PointerEventData& data);
    /// Execute on the nearest handler from `start` upwards; the object that handled it, or nullptr.
    static GameObject* ExecuteHierarchy(GameObject* start, unsigned event, PointerEventData& data);

private:
    void Press(PointerEventData& data);
    void Move(PointerEventData& data);
    void Release(PointerEventData& data, bool canceled, bool leaves);
    void ProcessDrag(PointerEventData& data);
    void EnterExit(PointerEventData& data, GameObject* now);

    std::map<int, PointerEventData> pointers_;
    Ref<GameObject> selected_;
    ScopedService<EventSystem> slot_;
    // What the hovering mouse was last tested against: a still mouse over an unchanged screen is over
    // the same object, so an idle frame casts no ray.
    glm::vec2 hoverPosition_{-1, -1};
    uint64_t hoverVersion_ = 0;
};

}  // namespace tamsolo

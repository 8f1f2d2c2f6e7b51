/*
 * Passes pointer events on to authored calls and run-time listeners. HandledPointerEvents asks Has
 * about each type to report which events the trigger takes, and the handlers all lead to Fire,
 * which stores the pointer, invokes the matching Event and then runs the matching listeners in the
 * order they were added.
 */
#include "platform/ui/event_trigger.h"

#include <algorithm>

#include "platform/engine/reflection.h"
#include "platform/ui/rect_transform.h"

namespace tamsolo {

void EventTrigger::describe(Type<EventTrigger>& t) {
    t.field("onPointerEnter", &EventTrigger::onPointerEnter)
        .field("onPointerExit", &EventTrigger::onPointerExit)
        .field("onPointerDown", &EventTrigger::onPointerDown)
        .field("onPointerUp", &EventTrigger::onPointerUp)
        .field("onPointerClick", &EventTrigger::onPointerClick)
        .field("onBeginDrag", &EventTrigger::onBeginDrag)
        .field("onDrag", &EventTrigger::onDrag)
        .field("onEndDrag", &EventTrigger::onEndDrag);
}

void EventTrigger::AddListener(TriggerType type, Listener listener) {
    listeners_.emplace_back(type, std::move(listener));
}

Event& EventTrigger::EventFor(TriggerType type) {
    switch (type) {
        case TriggerType::PointerEnter:
            return onPointerEnter;
        case TriggerType::PointerExit:
            return onPointerExit;
        case TriggerType::PointerDown:
            return onPointerDown;
        case TriggerType::PointerUp:
            return onPointerUp;
        case TriggerType::PointerClick:
            return onPointerClick;
        case TriggerType::BeginDrag:
            return onBeginDrag;
        case TriggerType::Drag:
            return onDrag;
        case TriggerType::EndDrag:
            break;
    }
    return onEndDrag;
}

bool EventTrigger::Has(TriggerType type) const {
    // The cast only lets EventFor serve both const and non-const callers; the event is just read
    // here.
    const Event& e = const_cast<EventTrigger*>(this)->EventFor(type);
    if (!e.calls().empty() || e.listenerCount() > 0) return true;
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [type](const auto& l) { return l.first == type; });
}

unsigned EventTrigger::HandledPointerEvents() const {
    unsigned mask = 0;
    if (Has(TriggerType::PointerEnter)) mask |= kPointerEnter;
    if (Has(TriggerType::PointerExit)) mask |= kPointerExit;
    if (Has(TriggerType::PointerDown) || Has(TriggerType::PointerUp) || Has(TriggerType::PointerClick))
        mask |= kPointerDown | kPointerUp | kPointerClick;
    if (Has(TriggerType::BeginDrag) || Has(TriggerType::Drag) || Has(TriggerType::EndDrag))
        mask |= kBeginDrag | kDrag | kEndDrag;
    return mask;
}

void EventTrigger::Fire(TriggerType type, PointerEventData& data) {
    // Stored before anything runs, so authored calls, which get no argument, can read this event
    // through lastEvent().
    last_ = data;
    // Taken before the calls so that the check after them can tell whether the component still
    // exists before touching its members.
    Ref<Component> self(this);
    EventFor(type).Invoke();
    // A call may have destroyed the trigger's object.
    if (!self || IsDestroyPendingComponent()) return;
    // Iterates over a copy, since a listener may call AddListener and make the vector reallocate;
    // one added that way first runs on a later event.
    auto listeners = listeners_;
    for (auto& [t, l] : listeners) {
        if (t == type) l(last_);
    }
}

}  // namespace tamsolo

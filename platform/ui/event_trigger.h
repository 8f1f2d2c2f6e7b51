#pragma once

#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/ui/pointer_handler.h"

namespace tamsolo {

/// Authored calls on pointer events of its object (a quiz option picked up and dropped). Calls take no
/// value from the event; the pointer's state is in lastEvent(), and run-time listeners receive it. The
/// trigger takes press, release and click once any of those three has a call or listener, and drags only
/// when a drag event has one, so that a trigger on a cell does not stop its scroll view from scrolling.
class EventTrigger : public Component, public PointerHandler {
public:
    enum class TriggerType {
        PointerEnter,
        PointerExit,
        PointerDown,
        PointerUp,
        PointerClick,
        BeginDrag,
        Drag,
        EndDrag
    };
    using Listener = std::function<void(const PointerEventData&)>;
    static void describe(Type<EventTrigger>& t);

    Event onPointerEnter;
    Event onPointerExit;
    Event onPointerDown;
    Event onPointerUp;
    Event onPointerClick;
    Event onBeginDrag;
    Event onDrag;
    Event onEndDrag;

    /// Adds a run-time listener that receives the pointer; it runs after the authored calls.
    void AddListener(TriggerType type, Listener listener);
    /// The pointer of the latest event this trigger received (position in screen pixels).
    const PointerEventData& lastEvent() const { return last_; }

    unsigned HandledPointerEvents() const override;
    void OnPointerEnter(PointerEventData& data) override { Fire(TriggerType::PointerEnter, data); }
    void OnPointerExit(PointerEventData& data) override { Fire(TriggerType::PointerExit, data); }
    void OnPointerDown(PointerEventData& data) override { Fire(TriggerType::PointerDown, data); }
    void OnPointerUp(PointerEventData& data) override { Fire(TriggerType::PointerUp, data); }
    void OnPointerClick(PointerEventData& data) override { Fire(TriggerType::PointerClick, data); }
    void OnBeginDrag(PointerEventData& data) override { Fire(TriggerType::BeginDrag, data); }
    void OnDrag(PointerEventData& data) override { Fire(TriggerType::Drag, data); }
    void OnEndDrag(PointerEventData& data) override { Fire(TriggerType::EndDrag, data); }

private:
    Event& EventFor(TriggerType type);
    bool Has(TriggerType type) const;
    void Fire(TriggerType type, PointerEventData& data);

    std::vector<std::pair<TriggerType, Listener>> listeners_;
    PointerEventData last_;
};

}  // namespace tamsolo

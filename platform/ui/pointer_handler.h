#pragma once

#include "platform/ui/pointer_event_data.h"

namespace tamsolo {

/// Pointer events a handler can take, as bits.
enum PointerEventMask : unsigned {
    kPointerEnter = 1u << 0,
    kPointerExit = 1u << 1,
    kPointerDown = 1u << 2,
    kPointerUp = 1u << 3,
    kPointerClick = 1u << 4,
    kInitializePotentialDrag = 1u << 5,
    kBeginDrag = 1u << 6,
    kDrag = 1u << 7,
    kEndDrag = 1u << 8,
    kSelect = 1u << 9,
    kDeselect = 1u << 10,
};

/// What a component implements (besides Component) to receive pointer events from the event system. An
/// event goes to the nearest object, from the one hit upwards, with an active and enabled component that
/// handles it; so a button inside a scroll view takes presses and clicks while the scroll view, which
/// handles drags, takes the drag.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    /// The PointerEventMask bits of the events this component takes now.
    virtual unsigned HandledPointerEvents() const = 0;

    virtual void OnPointerEnter(PointerEventData& /*data*/) {}
    virtual void OnPointerExit(PointerEventData& /*data*/) {}
    virtual void OnPointerDown(PointerEventData& /*data*/) {}
    virtual void OnPointerUp(PointerEventData& /*data*/) {}
    /// Down and up on the same handler, without a drag in between.
    virtual void OnPointerClick(PointerEventData& /*data*/) {}
    /// At the press, to the object that would receive a drag.
    virtual void OnInitializePotentialDrag(PointerEventData& /*data*/) {}
    virtual void OnBeginDrag(PointerEventData& /*data*/) {}
    virtual void OnDrag(PointerEventData& /*data*/) {}
    virtual void OnEndDrag(PointerEventData& /*data*/) {}
    /// The press made this the selected object / another object took the selection.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
};

}  // namespace tamsolo

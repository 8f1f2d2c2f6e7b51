/*
 * Counts how long a pointer stays down and fires an event when the time is reached. Pointer events
 * start or cancel the hold, Update advances it, and ShowProgress mirrors it in the ring.
 */
#include "activities/colour_picture/hold_to_confirm.h"

#include <algorithm>

#include "platform/engine/reflection.h"
#include "platform/engine/time.h"
#include "platform/ui/image.h"

namespace tamsolo {

void HoldToConfirm::describe(Type<HoldToConfirm>& t) {
    t.field("holdSeconds", &HoldToConfirm::holdSeconds)
        .field("ring", &HoldToConfirm::ring)
        .field("onConfirmed", &HoldToConfirm::onConfirmed);
}

unsigned HoldToConfirm::HandledPointerEvents() const {
    return kPointerDown | kPointerUp | kPointerExit;
}

void HoldToConfirm::OnPointerDown(PointerEventData&) {
    holding_ = true;
    held_ = 0;
    ShowProgress();
}

void HoldToConfirm::OnPointerUp(PointerEventData&) {
    Cancel();
}

void HoldToConfirm::OnPointerExit(PointerEventData&) {
    Cancel();
}

void HoldToConfirm::OnEnable() {
    Cancel();
}

void HoldToConfirm::OnDisable() {
    holding_ = false;
    held_ = 0;
}

void HoldToConfirm::Update() {
    if (!holding_) return;
    // Game time: a paused game holds the count where it is.
    held_ = std::min(held_ + Time::deltaTime(), holdSeconds);
    ShowProgress();
    if (held_ < holdSeconds) return;
    holding_ = false;  // once per press; the finger must lift and press again for another
    onConfirmed.Invoke();
}

void HoldToConfirm::Cancel() {
    // Also runs on enabling, so a hold interrupted by disabling leaves no partly filled ring
    // behind.
    holding_ = false;
    held_ = 0;
    ShowProgress();
}

void HoldToConfirm::ShowProgress() {
    if (Image* r = ring.get()) r->SetFillAmount(progress());
}

}  // namespace tamsolo

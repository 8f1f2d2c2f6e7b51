#pragma once

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/ui/pointer_handler.h"

namespace tamsolo {

class Image;

/// A press that must be held for `holdSeconds` before it counts, for a button whose action cannot be
/// undone (wiping a painted page): a tap or a brush past it does nothing. While the finger stays down,
/// `ring` (a radial filled image) fills up; letting go early, or sliding off, empties it again. When it is
/// full, onConfirmed runs once for that press.
class HoldToConfirm : public Component, public PointerHandler {
public:
    static void describe(Type<HoldToConfirm>& t);

    float holdSeconds = 1.5f;
    Ref<Image> ring;
    Event onConfirmed;

    /// 0..1 of the hold done so far.
    float progress() const { return holdSeconds > 0 ? held_ / holdSeconds : 1; }
    bool holding() const { return holding_; }

    unsigned HandledPointerEvents() const override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Cancel();
    void ShowProgress();

    bool holding_ = false;
    float held_ = 0;
};

}  // namespace tamsolo

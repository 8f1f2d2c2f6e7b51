#pragma once

#include "platform/engine/component.h"

namespace tamsolo {

/// The confirmation dialog of a menu sequence: yes clears the settings store (the completion ticks and the
/// tips already shown) and moves the sequence on; no only closes.
class SureEventListner : public Component {
public:
    static void describe(Type<SureEventListner>& t);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Press_YesButton();
    void Press_NoButton();
};

}  // namespace tamsolo

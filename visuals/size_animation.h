#pragma once

#include "platform/engine/component.h"

namespace tamsolo {

/// Pulses (HEARBEAT: down to minSize, then between minSize and maxSize) or pops up from nothing to just
/// above maxSize (POPUP), by `speed` per frame on every axis, `startDelay` seconds after each enable.
class SizeAnimation : public Component {
public:
    static void describe(Type<SizeAnimation>& t);
    enum class state { HEARBEAT, POPUP };

    float startDelay = 0;
    float minSize = 1.0f;
    float maxSize = 1.5f;
    float speed = 0.005f;
    state animationState = state::HEARBEAT;
    bool mStart = false;
    bool isMaxSize = false;

    void OnEnable() override;
    void Update() override;
    void Initialize() { mStart = true; }
    void GoLow();
    void GoHigh();

private:
    void Grow(float amount);
};

}  // namespace tamsolo

#pragma once

#include "platform/engine/component.h"

namespace tamsolo {

/// Hides its own object `disableTime` seconds after each enable.
class TimelyDisableRender : public Component {
public:
    static void describe(Type<TimelyDisableRender>& t);

    float disableTime = 1;
    float time = 0;

    void OnEnable() override { time = 0; }
    void Update() override;
};

}  // namespace tamsolo

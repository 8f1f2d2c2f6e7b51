#pragma once

#include "platform/engine/component.h"

namespace tamsolo {

/// Turns `speed` degrees every physics step about each of its own x, y, z axes whose flag is set.
class RotateAlways : public Component {
public:
    static void describe(Type<RotateAlways>& t);

    float speed = 1;
    bool xRotation = false;
    bool yRotation = false;
    bool zRotation = false;

    void FixedUpdate() override;
};

}  // namespace tamsolo

#pragma once

#include "platform/engine/component.h"

namespace tamsolo {

/// Removes its own object `time` seconds after it first runs.
class DestroyAfterTime : public Component {
public:
    static void describe(Type<DestroyAfterTime>& t);

    float time = 2;

    void Start() override;

private:
    Routine DestroyLater();
};

}  // namespace tamsolo

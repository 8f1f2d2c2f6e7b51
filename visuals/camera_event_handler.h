#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace tamsolo {

class CameraShake;

/// Where others find the camera's shake.
class CameraEventHandler : public Component {
public:
    static void describe(Type<CameraEventHandler>& t);

    Ref<CameraShake> shakeScript;
};

}  // namespace tamsolo

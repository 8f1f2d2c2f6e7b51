#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace tamsolo {

/// Keeps its object's forward axis pointed at the main camera.
class LookTowardCam : public Component {
public:
    static void describe(Type<LookTowardCam>& t);

    Ref<Transform> cam;

    void Start() override;
    void Update() override;
};

}  // namespace tamsolo

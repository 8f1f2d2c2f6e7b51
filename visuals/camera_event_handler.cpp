/*
 * Holds a reference to a camera shake component and exposes it to templates as shakeScript.
 */
#include "visuals/camera_event_handler.h"

#include "platform/engine/reflection.h"
#include "visuals/camera_shake.h"

namespace tamsolo {

void CameraEventHandler::describe(Type<CameraEventHandler>& t) {
    t.field("shakeScript", &CameraEventHandler::shakeScript);
}

}  // namespace tamsolo

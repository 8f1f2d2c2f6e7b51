/*
 * Start keeps the main camera's transform and Update turns the object to face it; without a camera
 * nothing turns.
 */
#include "visuals/look_toward_cam.h"

#include "platform/engine/transform.h"
#include "platform/render/camera.h"

namespace tamsolo {

void LookTowardCam::describe(Type<LookTowardCam>&) {}

void LookTowardCam::Start() {
    if (Camera* main = Camera::main()) cam = main->transform();
}

void LookTowardCam::Update() {
    if (Transform* camera = cam.get()) transform()->LookAt(camera->position());
}

}  // namespace tamsolo

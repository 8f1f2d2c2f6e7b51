/*
 * Places the layer each frame at its recorded start plus the camera's x and y times depth. Working
 * from the start rather than the last place keeps errors from adding up.
 */
#include "world/parallax_layer.h"

#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"
#include "platform/render/camera.h"

namespace tamsolo {

void ParallaxLayer::describe(Type<ParallaxLayer>& t) {
    t.field("depth", &ParallaxLayer::depth);
}

void ParallaxLayer::Start() {
    base_ = transform()->position();
    started_ = true;
    LateUpdate();
}

void ParallaxLayer::LateUpdate() {
    const Camera* camera = Camera::main();
    // Before Start, base_ is still zero and would pull the layer to the origin.
    if (!started_ || !camera) return;
    const glm::vec3 eye = camera->transform()->position();
    transform()->SetPosition(base_ + glm::vec3(eye.x * depth, eye.y * depth, 0));
}

}  // namespace tamsolo

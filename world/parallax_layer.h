#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/component.h"

namespace tamsolo {

/// A layer of the kids world's scenery that scrolls with depth: it follows the main camera by `depth`
/// (0 moves with the world, like the ground; 1 stays with the camera, as the sky far away), so farther
/// hills pass more slowly than nearer ones. Its place with the camera at the origin is where it starts.
/// Spawned with a level, after the camera, so it runs after the camera has moved in the frame.
class ParallaxLayer : public Component {
public:
    static void describe(Type<ParallaxLayer>& t);

    float depth = 0.5f;

    void Start() override;
    void LateUpdate() override;

private:
    glm::vec3 base_{0, 0, 0};
    bool started_ = false;
};

}  // namespace tamsolo

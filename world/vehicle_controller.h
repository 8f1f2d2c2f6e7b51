#pragma once

#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"

namespace tamsolo {

class Rigidbody2D;

/// Flies the child's plane: forward at a steady speed while the head-up display says go, turning
/// smoothly while an arrow is held (the display's arrows or the arrow keys). Near the edge of the level
/// it turns back by itself, and it never leaves the level nor stops against its edge.
class VehicleController : public Component {
public:
    static void describe(Type<VehicleController>& t);

    /// Units a second.
    float speed = 3.4f;
    /// Degrees a second while an arrow is held.
    float turnSpeed = 120;
    /// How quickly the speed and the turn follow the input (per second).
    float response = 4;
    /// Units inside the edge where the plane starts to turn back.
    float wallMargin = 2.5f;
    /// The level's area: left, bottom, right, top.
    glm::vec4 bounds{-15, -8.5f, 15, 8.5f};
    /// Played when the plane touches the edge.
    std::shared_ptr<AudioClip> bumpSound;

    void Start() override;
    /// Arrows steer while the plane flies, rather than move the keys' focus; with switch access the
    /// switch turns the plane (to the right, round and round) and the switch again flies it straight.
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;
    bool switchTurning() const { return switchTurning_; }

    /// -1 left, 1 right, 0 straight: the arrow keys while one is held, else the display's arrows.
    static int SteerInput();
    /// The turn (degrees a second, counter-clockwise positive) that brings the plane back from the
    /// edge: 0 well inside; towards the inside, stronger the closer it is.
    float WallTurn(glm::vec2 position, float heading) const;

    float currentSpeed = 0;
    float currentTurn = 0;
    /// Degrees counter-clockwise from up.
    float heading = 0;

private:
    void Bump();

    Rigidbody2D* body = nullptr;
    bool touching = false;
    bool pressClaimed_ = false;
    bool switchTurning_ = false;
};

}  // namespace tamsolo

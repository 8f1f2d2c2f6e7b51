#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/template.h"
#include "platform/ui/rect.h"

namespace tamsolo {

class SpriteRenderer;

/// Something to pick up in a level: an item that counts for the level, or a coin. It may drift to a
/// nearby point and take a random tint; once picked up it rises, shrinks and is gone after a second. An
/// obstacle is touched, not picked up: it ends the try.
class CollectableHandler : public Component {
public:
    enum class Type { NORMAL = 0, COIN = 1, OBSTACLE = 2 };

    static void describe(::tamsolo::Type<CollectableHandler>& t);

    Type type = Type::NORMAL;
    bool startAnim = false;
    bool moveToRandomPoint = false;
    glm::vec3 randomPoint{0};
    bool setRandomColorOfSprite = false;
    Ref<SpriteRenderer> image;
    std::shared_ptr<AudioClip> onCollectSound;
    std::shared_ptr<Template> onCollectEffect;

    void Start() override;
    void Update() override;

    void PlayerHitHandling();
    void SetRandomColor();
    void CoinGetAnimation();
    void RandomPointAnimation();
    /// The picture's rectangle on screen (pixels, y up) were it at `at`, as the main camera sees it now.
    Rect ScreenRect(const glm::vec3& at) const;

private:
    bool UnderHud(const glm::vec3& at) const;
};

/// The vehicle's trigger: a collectable that it touches is picked up.
class VehicleTriggerHandler : public Component {
public:
    static void describe(::tamsolo::Type<VehicleTriggerHandler>&) {}

    void OnTriggerEnter2D(Collider2D& other) override;
    /// What the vehicle touched: a collectable is picked up.
    void HandleEnter(GameObject* other);
};

}  // namespace tamsolo

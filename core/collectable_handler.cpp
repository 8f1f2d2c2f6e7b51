/*
 * Takes a collectable from touch to removal. VehicleTriggerHandler passes a tagged object to
 * PlayerHitHandling, which acts by type; for an item that is taken, Update then plays the fly-away
 * until the delayed Destroy. The startAnim flag joins these steps: it runs the animation and also
 * marks the item as taken. Apart from that, Start can pick a drift target clear of the display,
 * and Update eases the item towards it.
 */
#include "core/collectable_handler.h"

#include <glm/geometric.hpp>

#include "audio/sound_manager.h"
#include "core/gameplay_script.h"
#include "core/hud_event_listner.h"
#include "core/level_handler.h"
#include "core/toolbox.h"
#include "platform/engine/random.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/physics/collider_2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace tamsolo {

void CollectableHandler::describe(::tamsolo::Type<CollectableHandler>& t) {
    t.field("type", &CollectableHandler::type)
        .field("moveToRandomPoint", &CollectableHandler::moveToRandomPoint)
        .field("setRandomColorOfSprite", &CollectableHandler::setRandomColorOfSprite)
        .field("image", &CollectableHandler::image)
        .field("onCollectSound", &CollectableHandler::onCollectSound)
        .field("onCollectEffect", &CollectableHandler::onCollectEffect)
        .method<&CollectableHandler::PlayerHitHandling>("PlayerHitHandling");
}

void CollectableHandler::Start() {
    if (moveToRandomPoint) {
        // A drift that would end under a button of the display draws again; with no spot found the item
        // stays where it was placed, which is clear of them.
        const glm::vec3 from = transform()->position();
        // If no draw succeeds, the target equals the position, so the first animation step
        // measures a distance of 0 and switches the drift off.
        randomPoint = from;
        for (int attempt = 0; attempt < 16; ++attempt) {
            const glm::vec3 to = from + Random::insideUnitSphere() * 5.0f;
            if (!UnderHud(to)) {
                randomPoint = to;
                break;
            }
        }
    }
    if (setRandomColorOfSprite) SetRandomColor();
}

Rect CollectableHandler::ScreenRect(const glm::vec3& at) const {
    const Camera* camera = Camera::main();
    if (!camera) return {};
    const SpriteRenderer* r = image ? image.get() : gameObject()->GetComponent<SpriteRenderer>();
    // Half the size in world units. A sprite 200 pixels wide at 100 pixels per unit and scale 1.5
    // gives 200 / (2 * 100) * 1.5 = 1.5. Without a sprite, a box of 1 by 1 unit is used.
    glm::vec2 half{0.5f, 0.5f};
    if (r && r->sprite())
        half = r->sprite()->nativeSize() / (2 * r->sprite()->pixelsPerUnit) *
               glm::vec2(transform()->lossyScale());
    const glm::vec3 a = camera->WorldToScreenPoint(at - glm::vec3(half, 0));
    const glm::vec3 b = camera->WorldToScreenPoint(at + glm::vec3(half, 0));
    // Sorting the corners keeps the rectangle valid when a negative scale, as on a mirrored
    // sprite, swaps them.
    return Rect::MinMax(glm::min(glm::vec2(a), glm::vec2(b)), glm::max(glm::vec2(a), glm::vec2(b)));
}

bool CollectableHandler::UnderHud(const glm::vec3& at) const {
    const HUDEventListner* hud = Toolbox::HUDEventListner();
    // Without a display nothing counts as covered, so Start accepts its first draw.
    return hud && hud->Covers(ScreenRect(at));
}

void CollectableHandler::Update() {
    if (startAnim) CoinGetAnimation();
    if (moveToRandomPoint) RandomPointAnimation();
}

void CollectableHandler::SetRandomColor() {
    GameplayScript* runner = Toolbox::GameplayScript();
    if (SpriteRenderer* r = image.get(); r && runner) r->SetColor(runner->Get_RandomColor());
}

void CollectableHandler::CoinGetAnimation() {
    Transform* tr = transform();
    tr->Translate(glm::vec3(0, 30.0f * Time::deltaTime(), 0));
    glm::vec3 s = tr->localScale();
    // The shrink is a fixed 0.02 per frame, while the rise above follows frame time. From scale 1
    // it takes about 50 frames, and x alone decides when it stops.
    if (s.x > 0) tr->SetLocalScale(s - glm::vec3(0.02f));
}

void CollectableHandler::RandomPointAnimation() {
    Transform* tr = transform();
    const glm::vec3 p = tr->position();
    // Each frame covers 5% of what is left, so the item slows down and would not quite arrive; the
    // 0.2 limit below ends the drift. From 5 units away that takes about 63 frames.
    tr->SetPosition(p + (randomPoint - p) * 0.05f);
    if (glm::distance(tr->position(), randomPoint) < 0.2f) moveToRandomPoint = false;
}

void CollectableHandler::PlayerHitHandling() {
    SoundManager* sound = Toolbox::Soundmanager();
    GameplayScript* runner = Toolbox::GameplayScript();
    // Null without a runner or when the current handler is of another type. The level's checks and
    // scoring are then skipped, but the item is still collected.
    auto* level = runner ? dynamic_cast<LevelHandler*>(runner->curLevelHandler.get()) : nullptr;
    // An obstacle returns before startAnim and Destroy, so it stays in place and a later touch
    // hits again.
    if (type == Type::OBSTACLE) {
        if (level) level->HitObstacle();
        return;
    }
    if (type == Type::NORMAL && level && !level->Accepts(gameObject())) {
        // Not the one the level asks for now: it stays where it is.
        if (sound) sound->PlaySound(sound->buttonPressNo);
        return;
    }
    if (type == Type::COIN) {
        startAnim = true;
        if (sound) sound->PlaySound(onCollectSound);
        if (runner) runner->IncrementGoldCoins(1);
    } else {
        if (sound) {
            sound->PlaySound(sound->collectable);
            sound->PlaySound(onCollectSound);
        }
        if (onCollectEffect) Instantiate(onCollectEffect, transform()->position(), glm::quat(1, 0, 0, 0));
        // Picked before it is counted, so the count no longer shows it as left.
        startAnim = true;
        if (level) level->IncrementScore(1);
    }
    // The delay gives the fly-away time to show: at 60 frames a second, 50 frames of shrinking
    // last about 0.83 seconds.
    Destroy(gameObject(), 1.0f);
}

void VehicleTriggerHandler::OnTriggerEnter2D(Collider2D& other) {
    HandleEnter(other.gameObject());
}

void VehicleTriggerHandler::HandleEnter(GameObject* other) {
    if (!other || other->tag != "Collectable") return;
    // One that is already flying away has been counted.
    auto* collectable = other->GetComponent<CollectableHandler>();
    if (collectable && !collectable->startAnim) collectable->PlayerHitHandling();
}

}  // namespace tamsolo

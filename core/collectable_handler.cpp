#include "core/collectable_handler.h"

#include <glm/geometric.hpp>

#include "audio/sound_manager.h"
#include "core/gameplay_script.h"
#include "core/level_handler.h"
#include "core/toolbox.h"
#include "platform/engine/random.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/physics/collider_2d.h"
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
    if (moveToRandomPoint) randomPoint = transform()->position() + Random::insideUnitSphere() * 5.0f;
    if (setRandomColorOfSprite) SetRandomColor();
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
    if (s.x > 0) tr->SetLocalScale(s - glm::vec3(0.02f));
}

void CollectableHandler::RandomPointAnimation() {
    Transform* tr = transform();
    const glm::vec3 p = tr->position();
    tr->SetPosition(p + (randomPoint - p) * 0.05f);
    if (glm::distance(tr->position(), randomPoint) < 0.2f) moveToRandomPoint = false;
}

void CollectableHandler::PlayerHitHandling() {
    SoundManager* sound = Toolbox::Soundmanager();
    GameplayScript* runner = Toolbox::GameplayScript();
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
        if (runner) {
            if (auto* level = dynamic_cast<LevelHandler*>(runner->curLevelHandler.get()))
                level->IncrementScore(1);
        }
        startAnim = true;
    }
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

/*
 * Takes a level from its objective to its end. Start registers the level with the GameplayScript,
 * which is what makes the head-up display show the item count. Each pick-up then comes through
 * IncrementScore, which raises the score, lets CompleteCheck move `cur` on and test for the end,
 * and refreshes the count. CompleteHandling and HitObstacle are the two ends; each sets its flag,
 * stops runCar and leaves the next screen to the GameManager.
 */
#include "core/level_handler.h"

#include "audio/sound_manager.h"
#include "core/collectable_handler.h"
#include "core/game_manager.h"
#include "core/gameplay_script.h"
#include "core/hud_event_listner.h"
#include "core/level_progress.h"
#include "core/toolbox.h"
#include "persistence/db.h"
#include "platform/engine/reflection.h"
#include "platform/render/sprite_renderer.h"

namespace tamsolo {

void LevelHandler::describe(::tamsolo::Type<LevelHandler>& t) {
    t.field("type", &LevelHandler::type)
        .field("levelObjective", &LevelHandler::levelObjective)
        .field("items", &LevelHandler::items)
        .field("requiredScoreToComlete", &LevelHandler::requiredScoreToComlete)
        .field("levelNumber", &LevelHandler::levelNumber)
        .field("objectiveVoice", &LevelHandler::objectiveVoice)
        .method<&LevelHandler::IncrementScore>("IncrementScore");
}

void LevelHandler::Start() {
    if (GameplayScript* runner = Toolbox::GameplayScript()) runner->curLevelHandler = Ref<Component>(this);
    if (HUDEventListner* hud = Toolbox::HUDEventListner()) hud->SetObjectiveTxt(levelObjective);
    if (objectiveVoice) {
        if (SoundManager* sound = Toolbox::Soundmanager())
            sound->QueueVoiceover(objectiveVoice, gameObject());
    }
    if (type == Type::COLLECTONEBYONE) {
        // Hiding comes first; the other way round the first item would be hidden again.
        DisableAllItems();
        ShowCurrentItem();
    } else if (type == Type::MATCHONEBYONE) {
        ShowCurrentItem();
    }
}

void LevelHandler::Update() {
    // Tries again on each update until a head-up display is there to take the count.
    if (!itemsLeftShown) ShowItemsLeft();
}

void LevelHandler::IncrementScore(int _val) {
    score += _val;
    CompleteCheck();
    // Must follow CompleteCheck, so that the picture is of the next item. With 3 required, a first
    // pick-up worth 1 moves `cur` from 0 to 1 and shows 2 beside the picture of item 1.
    ShowItemsLeft();
}

bool LevelHandler::Accepts(const GameObject* item) const {
    if (failed) return false;
    if (type != Type::MATCHONEBYONE) return true;
    // After the last item `cur` lies past the end of the list, and the range check then refuses
    // everything.
    return cur >= 0 && cur < static_cast<int>(items.size()) && items[static_cast<size_t>(cur)].get() == item;
}

void LevelHandler::HitObstacle() {
    // The first ending stands: an obstacle touched after completion does not fail the level, and a
    // second touch does not ask for the fail screen again.
    if (completed || failed) return;
    failed = true;
    HUDEventListner::runCar = false;
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressNo);
    if (GameManager* gm = Toolbox::GameManager()) gm->LevelFailWithDelay();
}

void LevelHandler::ShowItemsLeft() {
    HUDEventListner* hud = Toolbox::HUDEventListner();
    if (!hud) return;
    itemsLeftShown = true;
    const SpriteRenderer* picture = nullptr;
    // One at a time: the count shows the one asked for now.
    if (type != Type::COLLECTALLITEMS && cur >= 0 && cur < static_cast<int>(items.size())) {
        if (GameObject* o = items[static_cast<size_t>(cur)].get()) {
            auto* handler = o->GetComponent<CollectableHandler>();
            picture = handler && handler->image ? handler->image.get() : o->GetComponent<SpriteRenderer>();
        }
        hud->SetItemsLeft(picture, requiredScoreToComlete - score);
        return;
    }
    // Looks for the first item with a picture that is not yet picked up, passing over those whose
    // startAnim is set. If none is left, the count appears without a picture.
    for (auto& item : items) {
        GameObject* o = item.get();
        auto* handler = o ? o->GetComponent<CollectableHandler>() : nullptr;
        if (!handler || handler->startAnim) continue;
        picture = handler->image ? handler->image.get() : o->GetComponent<SpriteRenderer>();
        if (picture) break;
    }
    hud->SetItemsLeft(picture, requiredScoreToComlete - score);
}

void LevelHandler::CompleteCheck() {
    if (type != Type::COLLECTALLITEMS) ++cur;  // the one asked for is in: the next one is asked for
    if (score >= requiredScoreToComlete) {
        CompleteHandling();
        // Leaves before the next item is shown. With 3 items and 3 required, `cur` is 3 by now and
        // ShowCurrentItem would log an error.
        return;
    }
    if (type == Type::COLLECTONEBYONE) ShowCurrentItem();
}

void LevelHandler::CompleteHandling() {
    if (completed) return;
    completed = true;
    HUDEventListner::runCar = false;
    LevelProgress::MarkCompleted(levelNumber);
    // The coins picked up on the way are kept even if the child closes the app on the next screen.
    if (DB* db = Toolbox::DB()) db->Save_Binary_Prefs();
    if (GameManager* gm = Toolbox::GameManager()) gm->LevelCompleteWithDelay();
}

void LevelHandler::DisableAllItems() {
    for (auto& item : items) {
        if (GameObject* o = item.get()) o->SetActive(false);
    }
}

void LevelHandler::ShowCurrentItem() {
    // An empty list in a one-by-one level ends up here at the start, logging "no item 0" instead
    // of indexing past the end.
    if (cur < 0 || cur >= static_cast<int>(items.size())) {
        if (GameManager* gm = Toolbox::GameManager())
            gm->Log_ImplementationError("LevelHandler: no item " + std::to_string(cur));
        return;
    }
    if (GameObject* o = items[static_cast<size_t>(cur)].get()) o->SetActive(true);
}

}  // namespace tamsolo

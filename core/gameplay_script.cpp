#include "core/gameplay_script.h"

#include "ads/ads_manager.h"
#include "audio/sound_manager.h"
#include "core/game_manager.h"
#include "core/hud_event_listner.h"
#include "core/toolbox.h"
#include "persistence/db.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"

namespace tamsolo {

void GameplayScript::describe(Type<GameplayScript>& t) {
    t.field("highscore", &GameplayScript::highscore)
        .field("mainMenu", &GameplayScript::mainMenu)
        .field("canShowReviewMenu", &GameplayScript::canShowReviewMenu)
        .field("randomColors", &GameplayScript::randomColors)
        .method<&GameplayScript::StartActivity>("StartActivity")
        .method<&GameplayScript::EndActivity>("EndActivity")
        .method<&GameplayScript::IncrementGoldCoins>("IncrementGoldCoins")
        .method<&GameplayScript::DeductGoldCoins>("DeductGoldCoins")
        .method<&GameplayScript::EnableHud>("EnableHud")
        .method<&GameplayScript::DisableHud>("DisableHud");
}

void GameplayScript::Awake() {
    Toolbox::Set_GameplayScript(this);
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->Play_MenuBGSound();
}

void GameplayScript::StartActivity(std::shared_ptr<Template> obj) {
    if (AdsManager* ads = AdsManager::instance) ads->ShowInterstitialAd();
    if (DB* db = Toolbox::DB()) {
        int starts = ++db->prefs.ActivityStartVal();
        if (starts == 5 || starts == 15 || starts == 30) {
            if (GameManager* gm = Toolbox::GameManager()) gm->ShowInGameReviewDialogue();
        }
    }
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes);
    Instantiate(obj, glm::vec3(0), glm::quat(1, 0, 0, 0));
}

void GameplayScript::EndActivity(GameObject* obj) {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->StopVoiceover();
    Destroy(obj);
}

void GameplayScript::IncrementGoldCoins(int cost) {
    if (DB* db = Toolbox::DB()) db->prefs.GoldCoins() += cost;
}

void GameplayScript::DeductGoldCoins(int cost) {
    if (DB* db = Toolbox::DB()) db->prefs.GoldCoins() -= cost;
}

void GameplayScript::InitEffectOnpoint(std::shared_ptr<Template> effect, const glm::vec3& pos) {
    Instantiate(effect, pos, glm::quat(1, 0, 0, 0));
}

void GameplayScript::EnableHud() {
    if (HUDEventListner* hud = Toolbox::HUDEventListner()) hud->gameObject()->SetActive(true);
}

void GameplayScript::DisableHud() {
    if (HUDEventListner* hud = Toolbox::HUDEventListner()) hud->gameObject()->SetActive(false);
}

Color GameplayScript::Get_RandomColor() {
    if (randomColors.empty()) return Color::White();
    // The last colour is never drawn: the upper bound is count - 1, exclusive.
    int index = Random::Range(0, static_cast<int>(randomColors.size()) - 1);
    return randomColors[static_cast<size_t>(index)];
}

}  // namespace tamsolo

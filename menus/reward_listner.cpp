#include "menus/reward_listner.h"

#include "audio/sound_manager.h"
#include "core/game_manager.h"
#include "core/toolbox.h"
#include "menus/main_menu_event_listner.h"
#include "persistence/db.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tamsolo {

void RewardListner::describe(Type<RewardListner>& t) {
    t.field("img", &RewardListner::img)
        .field("indicatorImg", &RewardListner::indicatorImg)
        .field("valTxt", &RewardListner::valTxt)
        .field("rewardBtn", &RewardListner::rewardBtn)
        .field("lifeTime", &RewardListner::lifeTime)
        .method<&RewardListner::Press_Reward>("Press_Reward");
}

void RewardListner::Start() {
    if (lifeTime > 0) Destroy(gameObject(), lifeTime);
    Image* picture = img.get();
    // Every sticker is shown at the size of the one the template holds.
    if (picture) picture->SetNativeSize();
    GameManager* gm = Toolbox::GameManager();
    DB* db = Toolbox::DB();
    const int kinds = gm ? static_cast<int>(gm->rewardImages.size()) : 0;
    if (kinds == 0 || !db || !db->prefs.rewardVal || static_cast<int>(db->prefs.rewardVal->size()) < kinds) {
        Log::Error("reward popup: the sticker kinds and the record's counts do not match");
        return;
    }
    typeVal = Random::Range(0, kinds);
    const auto kind = static_cast<size_t>(typeVal);
    if (picture) picture->SetSprite(gm->rewardImages[kind]);
    if (Image* small = indicatorImg.get()) small->SetSprite(gm->rewardImages[kind]);
    const int count = CountUp((*db->prefs.rewardVal)[kind]);
    if (Text* label = valTxt.get()) label->SetText(std::to_string(count));
    if (MainMenuEventListner* menu = MainMenuEventListner::Current()) menu->RefreshState();
    // No voice-over here: the activity that spawned the reward is speaking its praise.
    if (SoundManager* sound = Toolbox::Soundmanager(); sound && !sound->genericRewardSoundEffects.empty())
        sound->PlaySound(sound->Get_RandomRewardSound());
    if (picture) {
        GameObject* sticker = picture->gameObject();
        sticker->transform()->SetLocalScale(glm::vec3(0.2f));
        Tween::Scale(sticker, glm::vec3(1), 0.4f).SetEase(Ease::OutBack);
    }
}

void RewardListner::Press_Reward() {
    if (GameObject* button = rewardBtn.get()) button->SetActive(false);
}

}  // namespace tamsolo

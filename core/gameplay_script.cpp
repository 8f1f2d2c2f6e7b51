#include "core/gameplay_script.h"

#include "ads/ads_manager.h"
#include "audio/sound_manager.h"
#include "core/back_key.h"
#include "core/game_manager.h"
#include "core/hud_event_listner.h"
#include "core/toolbox.h"
#include "persistence/db.h"
#include "platform/engine/random.h"
#include "platform/engine/reflection.h"
#include "platform/engine/world.h"
#include "platform/sdk/interstitial_ad.h"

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

namespace {
void HoldVoicesUntilClosed(SoundManager& voices, const std::shared_ptr<InterstitialAd>& ad) {
    auto over = std::make_shared<bool>(false);
    ad->fullScreenContentClosed.Subscribe([over] { *over = true; });
    ad->fullScreenContentFailed.Subscribe([over](const AdError&) { *over = true; });
    std::weak_ptr<InterstitialAd> shown = ad;
    voices.HoldVoicesWhile([over, shown] { return !*over && !shown.expired(); });
}
}  // namespace

void GameplayScript::StartActivity(std::shared_ptr<Template> obj) {
    GameManager* gm = Toolbox::GameManager();
    const int sessionStart = gm ? ++gm->sessionActivityStarts : 0;
    // At the configuration's positions (counted in this session), the cross-promotion popup is offered
    // in the interstitial's place.
    DB* db = Toolbox::DB();
    SoundManager* voices = Toolbox::Soundmanager();
    if (gm && db && db->CurrentAppSettings().IsCrossPromotionAdIndex(sessionStart)) {
        Ref<GameObject> popup(gm->Instantiate_CrossPromotionListner());
        if (voices && popup) voices->HoldVoicesWhile([popup] { return popup && !popup->IsDestroyPending(); });
    } else if (AdsManager* ads = AdsManager::instance) {
        std::shared_ptr<InterstitialAd> ad = ads->interstitialAdView;
        ads->ShowInterstitialAd();
        // The activity's title waits until the ad that covers it has closed, so the child hears it.
        if (voices && ad && !ad->CanShowAd()) HoldVoicesUntilClosed(*voices, ad);
    }
    if (db) {
        const int starts = CountUp(db->prefs.ActivityStartVal());
        if ((starts == 5 || starts == 15 || starts == 30) && gm) gm->ShowInGameReviewDialogue();
    }
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes);
    running_ = Instantiate(obj, glm::vec3(0), glm::quat(1, 0, 0, 0));
    runningTemplate_ = running_ ? obj : nullptr;
    if (running_) BackKey::Push(this);
}

GameObject* GameplayScript::RunningActivity() const {
    GameObject* activity = running_.get();
    return activity && !activity->IsDestroyPending() ? activity : nullptr;
}

void GameplayScript::RestartActivity() {
    GameObject* activity = RunningActivity();
    if (!activity || !runningTemplate_) return;
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->StopVoiceover();
    Destroy(activity);
    running_ = Instantiate(runningTemplate_, glm::vec3(0), glm::quat(1, 0, 0, 0));
}

void GameplayScript::Update() {
    GameObject* activity = RunningActivity();
    if (!activity) {
        // The activity has gone: the back key is the menus' again.
        if (runningTemplate_) {
            runningTemplate_.reset();
            BackKey::Remove(this);
        }
        return;
    }
    if (BackKey::PressedFor(this)) {
        if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->back);
        EndActivity(activity);
    }
}

void GameplayScript::EndActivity(GameObject* obj) {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->StopVoiceover();
    Destroy(obj);
}

void GameplayScript::IncrementGoldCoins(int cost) {
    if (DB* db = Toolbox::DB()) db->prefs.GoldCoins() += cost;
}

void GameplayScript::DeductGoldCoins(int cost) {
    DB* db = Toolbox::DB();
    if (!db) return;
    int32_t& coins = db->prefs.GoldCoins();
    // A balance never goes below zero: a price the child cannot pay is refused whole.
    if (cost > coins) {
        if (GameManager* gm = Toolbox::GameManager())
            gm->Log("DeductGoldCoins: " + std::to_string(cost) + " coins asked, " + std::to_string(coins) +
                    " owned; nothing deducted");
        return;
    }
    coins -= cost;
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

/*
 * Spawns activities from templates and follows the latest one until its object is gone.
 * StartActivity lets the daily limit and the interruption policy act first; Spawn then keeps the
 * instance in running_ and its template in runningTemplate_, and claims the back key. EndActivity
 * only silences the voice and destroys the object. The clean-up falls to the next Update that
 * finds nothing running, so a set runningTemplate_ also marks an end not yet handled.
 */
#include "core/gameplay_script.h"

#include "audio/sound_manager.h"
#include "core/back_key.h"
#include "core/daily_limit.h"
#include "core/game_manager.h"
#include "core/hud_event_listner.h"
#include "core/interruption_policy.h"
#include "core/toolbox.h"
#include "persistence/db.h"
#include "persistence/progress.h"
#include "platform/engine/random.h"
#include "platform/engine/reflection.h"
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
    // Past the day's limit nothing new starts: the one that finished gives way to the rest screen.
    if (DailyLimit* limit = DailyLimit::Current(); limit && limit->over()) {
        // Update later sees that this activity has gone and counts it as finished. The refused
        // start itself moves neither the session nor the lifetime counter.
        if (GameObject* finished = RunningActivity()) EndActivity(finished);
        limit->Rest();
        return;
    }
    GameManager* gm = Toolbox::GameManager();
    const int sessionStart = gm ? ++gm->sessionActivityStarts : 0;
    Progress& progress = Progress::Current();
    // Stays 0 when the start could not be counted. 0 is none of the review counts (5, 15, 30), so
    // no review prompt comes with such a start.
    const int lifetimeStart = progress.CountActivityStart() ? progress.record().ActivityStartVal() : 0;
    InterruptionPolicy& interruptions = InterruptionPolicy::Current();
    // A start while one runs is its completion going on to the next.
    if (RunningActivity()) interruptions.ActivityFinished();
    // Comes before Spawn, so a popup or advert that holds the voices does so before the activity's
    // object exists.
    interruptions.AtActivityStart(sessionStart, lifetimeStart);
    Spawn(std::move(obj));
}

void GameplayScript::Spawn(std::shared_ptr<Template> obj) {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes);
    running_ = Instantiate(obj, glm::vec3(0), glm::quat(1, 0, 0, 0));
    // The template is kept only if an instance came out; otherwise Update would take the failed
    // spawn for an activity that has ended.
    runningTemplate_ = running_ ? obj : nullptr;
    if (running_) BackKey::Push(this);
}

GameObject* GameplayScript::RunningActivity() const {
    GameObject* activity = running_.get();
    // An object waiting to be destroyed counts as gone, so it is not ended or restarted a second
    // time.
    return activity && !activity->IsDestroyPending() ? activity : nullptr;
}

void GameplayScript::RestartActivity() {
    GameObject* activity = RunningActivity();
    if (!activity || !runningTemplate_) return;
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->StopVoiceover();
    Destroy(activity);
    // Replacing running_ in the same call leaves Update no gap to notice: the restart counts
    // neither as a finish nor as a new start, and the back key stays claimed. If no instance comes
    // out, the next Update cleans up as after a normal end.
    running_ = Instantiate(runningTemplate_, glm::vec3(0), glm::quat(1, 0, 0, 0));
}

void GameplayScript::Update() {
    GameObject* activity = RunningActivity();
    if (!activity) {
        // The activity has gone: the back key is the menus' again.
        if (runningTemplate_) {
            // Clearing the template makes this branch run once for each end.
            runningTemplate_.reset();
            BackKey::Remove(this);
            InterruptionPolicy::Current().ActivityFinished();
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

// Here `cost` is the amount added to the balance.
void GameplayScript::IncrementGoldCoins(int cost) {
    Progress::Current().EarnCoins(cost);
}

void GameplayScript::DeductGoldCoins(int cost) {
    // A balance never goes below zero: a price the child cannot pay is refused whole.
    Progress::Current().SpendCoins(cost);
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

// An empty list gives white before any index is drawn. With four colours the bound is 3, so the
// index is 0, 1 or 2.
Color GameplayScript::Get_RandomColor() {
    if (randomColors.empty()) return Color::White();
    // The last colour is never drawn: the upper bound is count - 1, exclusive.
    int index = Random::Range(0, static_cast<int>(randomColors.size()) - 1);
    return randomColors[static_cast<size_t>(index)];
}

}  // namespace tamsolo

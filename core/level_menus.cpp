/*
 * Handles three kids-world screens: level complete, level failed and level locked. The first two
 * hide the head-up display when enabled and lead back into play by reloading the kids-world scene
 * through the GameManager. The fail screen also records a new high score and connects its buttons
 * after a delay, while the locked screen only plays a sound and closes. The small helpers at the
 * top do nothing when Toolbox has no object to give them.
 */
#include "core/level_menus.h"

#include "audio/sound_manager.h"
#include "core/constants.h"
#include "core/game_manager.h"
#include "core/gameplay_script.h"
#include "core/toolbox.h"
#include "persistence/db.h"
#include "persistence/progress.h"
#include "persistence/record/prefs.h"
#include "platform/engine/reflection.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"

namespace tamsolo {

namespace {

void PressSound() {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes);
}

void ReloadKidsWorld() {
    if (GameManager* gm = Toolbox::GameManager()) gm->LoadScene(Constants::kidsWorld_SceneID, true, 0);
}

// Goes through the GameplayScript, so without one the display stays as it is.
void HideHud() {
    if (GameplayScript* runner = Toolbox::GameplayScript()) runner->DisableHud();
}

}  // namespace

void LevelCompleteEventListner::describe(Type<LevelCompleteEventListner>& t) {
    t.method<&LevelCompleteEventListner::Press_Restart>("Press_Restart");
}

void LevelCompleteEventListner::OnEnable() {
    HideHud();
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->Get_RandomRewardSound());
}

void LevelCompleteEventListner::Press_Restart() {
    ReloadKidsWorld();
}

void LevelFailEventListner::describe(Type<LevelFailEventListner>& t) {
    t.field("buttons", &LevelFailEventListner::buttons)
        .field("highscoreNotice", &LevelFailEventListner::highscoreNotice)
        .method<&LevelFailEventListner::AddButtonListners>("AddButtonListners")
        .method<&LevelFailEventListner::Press_Restart>("Press_Restart")
        .method<&LevelFailEventListner::OnPress_Twitter>("OnPress_Twitter")
        .method<&LevelFailEventListner::Press_LeaderBoard>("Press_LeaderBoard");
}

void LevelFailEventListner::OnEnable() {
    HideHud();
    // The buttons get their actions a second after the screen appears, so a tap carried over from
    // play does not restart at once. Escape is read in Update and does not wait.
    Invoke("AddButtonListners", 1.0f);
    Progress& progress = Progress::Current();
    GameplayScript* runner = Toolbox::GameplayScript();
    // The order matters: SetHighScore changes the record, so it runs last, once the record is
    // bound and the score is strictly higher. With a record of 40, a score of 40 changes nothing,
    // while 41 is stored and, if that succeeds, shows the notice.
    const bool best = progress.bound() && runner && progress.record().HighScore() < runner->highscore &&
                      progress.SetHighScore(runner->highscore);
    if (GameObject* notice = highscoreNotice.get()) notice->SetActive(best);
}

void LevelFailEventListner::AddButtonListners() {
    // The slots are fixed by position, with restart first, so a shorter list is logged and no
    // button is connected at all.
    if (buttons.size() < 3) {
        if (GameManager* gm = Toolbox::GameManager())
            gm->Log_ImplementationError("LevelFail needs three buttons");
        return;
    }
    Ref<LevelFailEventListner> self(this);
    auto bind = [&](size_t i, void (LevelFailEventListner::*op)()) {
        if (Button* b = buttons[i].get()) {
            // The listener copies `self` and `op` because it outlives this call. Going through the
            // Ref lets a click that comes after the menu has gone do nothing.
            b->onClick.AddListener([self, op] {
                if (LevelFailEventListner* menu = self.get()) (menu->*op)();
            });
        }
    };
    bind(0, &LevelFailEventListner::Press_Restart);
    bind(1, &LevelFailEventListner::OnPress_Twitter);
    bind(2, &LevelFailEventListner::Press_LeaderBoard);
}

void LevelFailEventListner::Update() {
    if (Input::GetKeyDown(KeyCode::Escape)) Press_Restart();
}

void LevelFailEventListner::OnDestroy() {
    // Tied to destruction, so the sounds resume however the screen is removed, not just through
    // restart.
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->UnPause_All();
}

void LevelFailEventListner::Press_Restart() {
    PressSound();
    ReloadKidsWorld();
    Destroy(gameObject());
}

void LevelFailEventListner::OnPress_Twitter() {
    PressSound();
}

void LevelFailEventListner::Press_LeaderBoard() {
    PressSound();
}

void LevelLockedEventListner::describe(Type<LevelLockedEventListner>& t) {
    t.method<&LevelLockedEventListner::Press_CloseButton>("Press_CloseButton");
}

void LevelLockedEventListner::Start() {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressNo);
}

void LevelLockedEventListner::Press_CloseButton() {
    PressSound();
    // Only this screen goes; no scene is loaded, so whatever lies behind it carries on.
    Destroy(gameObject());
}

}  // namespace tamsolo

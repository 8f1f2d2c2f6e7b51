/*
 * Freezes the game while the pause menu is enabled and brings time and sound back when it leaves.
 * OnEnable stops time, mutes the listener and pauses the sounds, and Resume is the one place that
 * undoes this. The three buttons act, call Resume and then destroy the menu, while OnDestroy calls
 * Resume again for a menu that goes some other way. The paused_ flag makes the second call
 * harmless.
 */
#include "menus/pause_menu_event_listner.h"

#include "audio/sound_manager.h"
#include "core/back_key.h"
#include "core/constants.h"
#include "core/game_manager.h"
#include "core/gameplay_script.h"
#include "core/toolbox.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"

namespace tamsolo {

void PauseMenuEventListner::describe(Type<PauseMenuEventListner>& t) {
    t.method<&PauseMenuEventListner::Press_Play>("Press_Play")
        .method<&PauseMenuEventListner::Press_Restart>("Press_Restart")
        .method<&PauseMenuEventListner::Press_Home>("Press_Home");
}

// The flag paused_ is set along with the global state, so Resume knows that there is something to
// undo.
void PauseMenuEventListner::OnEnable() {
    BackKey::Push(this);
    AudioListener::SetVolume(0);
    Time::SetTimeScale(0);
    if (SoundManager* sound = Toolbox::Soundmanager()) {
        sound->Pause_All();
        // A sentence cut by the pause goes on where it stopped.
        if (AudioSource* voice = sound->voiceoverAudio.get()) voice->Pause();
    }
    GameplayScript::isPaused = true;
    paused_ = true;
}

// Disabling gives up the back key but leaves the game paused; the rest waits for Resume.
void PauseMenuEventListner::OnDisable() {
    BackKey::Remove(this);
}

void PauseMenuEventListner::OnDestroy() {
    Resume();
}

void PauseMenuEventListner::Resume() {
    // After a button press OnDestroy comes here a second time; without this test it would set the
    // time scale and volume again over whatever was set since.
    if (!paused_) return;
    paused_ = false;
    SoundManager* sound = Toolbox::Soundmanager();
    // Sound that was switched off stays off.
    AudioListener::SetVolume(sound && sound->isMute ? 0.0f : 1.0f);
    Time::SetTimeScale(1);
    if (sound) {
        sound->UnPause_All();
        if (AudioSource* voice = sound->voiceoverAudio.get()) voice->UnPause();
    }
    GameplayScript::isPaused = false;
}

void PauseMenuEventListner::Update() {
    if (BackKey::PressedFor(this)) Press_Play();
}

void PauseMenuEventListner::Press_Play() {
    // Destruction is deferred, so a second press, or the back key after a press, could still
    // arrive; the test drops it.
    if (gameObject()->IsDestroyPending()) return;
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes);
    if (GameplayScript* runner = Toolbox::GameplayScript()) runner->EnableHud();
    Resume();
    Destroy(gameObject());
}

void PauseMenuEventListner::Press_Restart() {
    if (gameObject()->IsDestroyPending()) return;
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes);
    GameplayScript* runner = Toolbox::GameplayScript();
    // With no gameplay script there is nothing to restart in place, so the kids world scene is
    // loaded, just as when already in it.
    if (World::Current().activeScene().buildIndex == Constants::kidsWorld_SceneID || !runner) {
        if (GameManager* gm = Toolbox::GameManager()) gm->LoadScene(Constants::kidsWorld_SceneID, true, 0);
    } else {
        runner->RestartActivity();
        runner->EnableHud();
    }
    Resume();
    Destroy(gameObject());
}

void PauseMenuEventListner::Press_Home() {
    if (gameObject()->IsDestroyPending()) return;
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes);
    // A level's home is the kids world's map, where the child picked it.
    const bool inKidsWorld = World::Current().activeScene().buildIndex == Constants::kidsWorld_SceneID;
    if (GameManager* gm = Toolbox::GameManager())
        gm->LoadScene(inKidsWorld ? Constants::kidsWorld_SceneID : Constants::main_SceneID, true, 0);
    Resume();
    Destroy(gameObject());
}

}  // namespace tamsolo

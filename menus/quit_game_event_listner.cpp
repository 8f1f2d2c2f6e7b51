/*
 * Asks whether to leave the app. The dialog holds the back key while enabled and treats it as a
 * no, so that key never quits from here. Yes asks the application to quit and leaves the dialog
 * standing; no destroys it.
 */
#include "menus/quit_game_event_listner.h"

#include "audio/sound_manager.h"
#include "core/back_key.h"
#include "core/toolbox.h"
#include "menus/screen_sound.h"
#include "platform/engine/reflection.h"
#include "platform/engine/world.h"
#include "platform/services/application.h"

namespace tamsolo {

void QuitGameEventListner::describe(Type<QuitGameEventListner>& t) {
    t.field("voice", &QuitGameEventListner::voice)
        .method<&QuitGameEventListner::OnPress_Yes>("OnPress_Yes")
        .method<&QuitGameEventListner::OnPress_No>("OnPress_No");
}

void QuitGameEventListner::OnEnable() {
    BackKey::Push(this);
}
void QuitGameEventListner::OnDisable() {
    BackKey::Remove(this);
}
void QuitGameEventListner::Start() {
    PlayOpeningSound(voice, gameObject());
}
void QuitGameEventListner::Update() {
    if (BackKey::PressedFor(this)) OnPress_No();
}

void QuitGameEventListner::OnPress_Yes() {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes);
    // The loop ends after this frame; the record is written as the app leaves.
    Application::Quit();
}

void QuitGameEventListner::OnPress_No() {
    // A back key and a press on no can both arrive before the object is gone; the second is
    // dropped, so the sound plays once.
    if (gameObject()->IsDestroyPending()) return;
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressNo);
    Destroy(gameObject());
}

}  // namespace tamsolo

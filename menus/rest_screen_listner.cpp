/*
 * Ends the day's play with a spoken goodbye and a screen that the child cannot leave. It holds the
 * back key and discards its presses; the way on is the parental gate, which lifts the daily limit.
 * Nothing here destroys the screen.
 */
#include "menus/rest_screen_listner.h"

#include "core/back_key.h"
#include "core/daily_limit.h"
#include "core/game_manager.h"
#include "core/toolbox.h"
#include "menus/screen_sound.h"
#include "platform/engine/reflection.h"

namespace tamsolo {

void RestScreenListner::describe(Type<RestScreenListner>& t) {
    t.field("voice", &RestScreenListner::voice)
        .method<&RestScreenListner::OnPress_GrownUps>("OnPress_GrownUps");
}

void RestScreenListner::OnEnable() {
    BackKey::Push(this);
}

void RestScreenListner::OnDisable() {
    BackKey::Remove(this);
}

// The order matters: a line still being spoken is stopped first, so that the goodbye does not have
// to wait behind it.
void RestScreenListner::Start() {
    if (SoundManager* sound = Toolbox::Soundmanager()) {
        // Whatever was speaking ends with the day's play.
        sound->StopVoiceover();
        if (voice) sound->QueueVoiceover(voice, gameObject());
    }
}

void RestScreenListner::Update() {
    // Taken and dropped: the back key leads nowhere from here.
    BackKey::PressedFor(this);
}

void RestScreenListner::OnPress_GrownUps() {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes);
    if (GameManager* gm = Toolbox::GameManager())
        gm->InstantiatePopup_ParentCheck([] {
            // The limit is looked up when the gate calls back, not when the button is pressed.
            if (DailyLimit* limit = DailyLimit::Current()) limit->Lift();
        });
}

}  // namespace tamsolo

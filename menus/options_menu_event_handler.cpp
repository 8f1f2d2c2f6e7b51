/*
 * Shows the sound switch and freezes game time for as long as the menu is enabled. OnEnable and
 * OnDisable form a pair around the back-key registration and the time scale. The close button and
 * the back key both end in Press_CloseButton, which restores the menu sequence behind it, if there
 * is one, before destroying this object.
 */
#include "menus/options_menu_event_handler.h"

#include "audio/sound_manager.h"
#include "core/back_key.h"
#include "core/toolbox.h"
#include "menus/menu_handler.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/ui/canvas.h"

namespace tamsolo {

void OptionsMenuEventHandler::describe(Type<OptionsMenuEventHandler>& t) {
    t.field("soundOnSprite", &OptionsMenuEventHandler::soundOnSprite)
        .field("soundOffSprite", &OptionsMenuEventHandler::soundOffSprite)
        .method<&OptionsMenuEventHandler::Press_SoundButton>("Press_SoundButton")
        .method<&OptionsMenuEventHandler::Press_CloseButton>("Press_CloseButton");
}

void OptionsMenuEventHandler::OnEnable() {
    BackKey::Push(this);
    // Must be read before the scale is set to 0, as OnDisable puts this value back: a game running
    // at 0.5 resumes at 0.5.
    defaultTimeScale = Time::timeScale();
    Time::SetTimeScale(0);
}

void OptionsMenuEventHandler::OnDisable() {
    BackKey::Remove(this);
    Time::SetTimeScale(defaultTimeScale);
}

void OptionsMenuEventHandler::Start() {
    SoundManager* sound = Toolbox::Soundmanager();
    // Without a SoundManager the switch shows as on.
    ShowSound(!(sound && sound->isMute));
}

void OptionsMenuEventHandler::Update() {
    if (BackKey::PressedFor(this)) Press_CloseButton();
}

void OptionsMenuEventHandler::ShowSound(bool on) {
    // Each picture is handled separately, so a missing one is logged and the other is still
    // updated.
    auto set = [](const Ref<GameObject>& picture, bool shown, const char* missing) {
        if (GameObject* p = picture.get())
            p->SetActive(shown);
        else
            Log::Error(missing);
    };
    set(soundOffSprite, !on, "Sound-Off sprite not initialzied!");
    set(soundOnSprite, on, "Sound-On sprite not initialzied!");
}

void OptionsMenuEventHandler::Press_SoundButton() {
    SoundManager* sound = Toolbox::Soundmanager();
    if (!sound) return;
    if (sound->isMute) {
        sound->UnMute();
        ShowSound(true);
    } else {
        sound->Mute();
        ShowSound(false);
    }
}

void OptionsMenuEventHandler::Press_CloseButton() {
    // Destruction is not immediate, so a second close could arrive while it is pending. It would
    // flip the background a second time through ToggleGraphics and hide it again.
    if (gameObject()->IsDestroyPending()) return;
    if (MenuHandler* handler = MenuHandler::Find()) {
        handler->ToggleGraphics();
        if (GameObject* shown = handler->clone.get()) {
            if (auto* canvas = shown->GetComponent<Canvas>()) canvas->SetEnabled(true);
        }
    }
    Destroy(gameObject());
}

}  // namespace tamsolo

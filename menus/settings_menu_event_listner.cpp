/*
 * Runs the sound and music switches of a settings screen. OnEnable copies the saved state into
 * soundBool and musicBool, which hold 1 for on and 0 for off, and Show draws both switches from
 * them. A toggle flips its own copy, redraws and passes the new state to AudioSwitches. The back
 * key and the close button both end in OnPressClose.
 */
#include "menus/settings_menu_event_listner.h"

#include "audio/sound_manager.h"
#include "core/back_key.h"
#include "core/gameplay_script.h"
#include "core/toolbox.h"
#include "menus/audio_switches.h"
#include "menus/screen_sound.h"
#include "platform/engine/reflection.h"
#include "platform/engine/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tamsolo {

void SettingsMenuEventListner::describe(Type<SettingsMenuEventListner>& t) {
    t.field("soundOnImg", &SettingsMenuEventListner::soundOnImg)
        .field("soundOffImg", &SettingsMenuEventListner::soundOffImg)
        .field("musicOnImg", &SettingsMenuEventListner::musicOnImg)
        .field("musicOffImg", &SettingsMenuEventListner::musicOffImg)
        .field("soundImg", &SettingsMenuEventListner::soundImg)
        .field("musicImg", &SettingsMenuEventListner::musicImg)
        .field("soundTxt", &SettingsMenuEventListner::soundTxt)
        .field("musicTxt", &SettingsMenuEventListner::musicTxt)
        .field("voice", &SettingsMenuEventListner::voice)
        .method<&SettingsMenuEventListner::OnMusicToggle>("OnMusicToggle")
        .method<&SettingsMenuEventListner::OnSoundToggle>("OnSoundToggle")
        .method<&SettingsMenuEventListner::OnPressClose>("OnPressClose");
}

void ShowSwitch(Image* image, Text* label, bool on, const std::shared_ptr<Sprite>& onImg,
                const std::shared_ptr<Sprite>& offImg) {
    // The image and the label are each optional, so a switch lacking one of them still shows its
    // state through the other.
    if (image) image->SetSprite(on ? onImg : offImg);
    if (label) label->SetText(on ? "On" : "Off");
}

void SettingsMenuEventListner::OnEnable() {
    BackKey::Push(this);
    // The switches start from the saved state, so the first press turns off what is on.
    soundBool = AudioSwitches::SoundOn() ? 1 : 0;
    musicBool = AudioSwitches::MusicOn() ? 1 : 0;
    // Show must follow both reads, since it draws from the two copies and not from AudioSwitches.
    Show();
}

void SettingsMenuEventListner::OnDisable() {
    // Pairs with the Push in OnEnable, so a disabled menu no longer stays registered for the back
    // key.
    BackKey::Remove(this);
}

void SettingsMenuEventListner::Start() {
    PlayOpeningSound(voice, gameObject());
}

void SettingsMenuEventListner::Update() {
    if (BackKey::PressedFor(this)) OnPressClose();
}

void SettingsMenuEventListner::Show() {
    ShowSwitch(soundImg.get(), soundTxt.get(), soundBool == 1, soundOnImg, soundOffImg);
    ShowSwitch(musicImg.get(), musicTxt.get(), musicBool == 1, musicOnImg, musicOffImg);
}

void SettingsMenuEventListner::OnMusicToggle() {
    // Anything other than 1 counts as off and becomes 1, the same test Show uses, so picture and
    // state agree.
    musicBool = musicBool == 1 ? 0 : 1;
    Show();
    AudioSwitches::SetMusic(musicBool == 1);
}

void SettingsMenuEventListner::OnSoundToggle() {
    soundBool = soundBool == 1 ? 0 : 1;
    Show();
    AudioSwitches::SetSound(soundBool == 1);
}

void SettingsMenuEventListner::OnPressClose() {
    // The object can outlive its Destroy call for a while; a second close in that time must not
    // play the sound or enable the display again.
    if (gameObject()->IsDestroyPending()) return;
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressNo);
    if (GameplayScript* runner = Toolbox::GameplayScript()) runner->EnableHud();
    Destroy(gameObject());
}

}  // namespace tamsolo

/*
 * Reads the audio switches from the current progress record, and changes them so that the running
 * sound, music and menu follow.
 */
#include "menus/audio_switches.h"

#include "audio/sound_manager.h"
#include "core/toolbox.h"
#include "menus/main_menu_event_listner.h"
#include "persistence/progress.h"
#include "persistence/record/prefs.h"

namespace tamsolo {

bool AudioSwitches::SoundOn() {
    return Progress::Current().record().gameAudio;
}

bool AudioSwitches::MusicOn() {
    return Progress::Current().record().gameMusic;
}

void AudioSwitches::SetSound(bool on) {
    if (SoundManager* sound = Toolbox::Soundmanager()) {
        if (on)
            sound->UnMute();
        else
            sound->Mute();
    } else {
        // With no sound manager to mute, the choice still reaches the record.
        Progress::Current().SetSound(on);
    }
}

void AudioSwitches::SetMusic(bool on) {
    // Set before the calls below, so whatever they read from the record is already new.
    Progress::Current().SetMusic(on);
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->UpdateMusicStatus();
    if (MainMenuEventListner* menu = MainMenuEventListner::Current()) menu->ShowMusicState();
}

}  // namespace tamsolo

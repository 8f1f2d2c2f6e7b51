/*
 * Reads and sets the sound and music flags of the player record, counting both as on while there
 * is no record.
 */
#include "menus/audio_switches.h"

#include "audio/sound_manager.h"
#include "core/toolbox.h"
#include "menus/main_menu_event_listner.h"
#include "persistence/db.h"

namespace tamsolo {

bool AudioSwitches::SoundOn() {
    DB* db = Toolbox::DB();
    return !db || db->prefs.gameAudio;
}

bool AudioSwitches::MusicOn() {
    DB* db = Toolbox::DB();
    return !db || db->prefs.gameMusic;
}

void AudioSwitches::SetSound(bool on) {
    if (SoundManager* sound = Toolbox::Soundmanager()) {
        if (on)
            sound->UnMute();
        else
            sound->Mute();
    } else if (DB* db = Toolbox::DB()) {
        // Written directly only when there is no sound manager to do the switching.
        db->prefs.gameAudio = on;
    }
}

void AudioSwitches::SetMusic(bool on) {
    // The flag goes first, since the two calls after it are not told the new state.
    if (DB* db = Toolbox::DB()) db->prefs.gameMusic = on;
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->UpdateMusicStatus();
    if (MainMenuEventListner* menu = MainMenuEventListner::Current()) menu->ShowMusicState();
}

}  // namespace tamsolo

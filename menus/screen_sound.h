#pragma once

#include <memory>

#include "audio/sound_manager.h"
#include "core/toolbox.h"

namespace tamsolo {

/// A small screen opens: its pop, then its line spoken (when it has one) once the voice is free.
inline void PlayOpeningSound(const std::shared_ptr<AudioClip>& voice, GameObject* screen) {
    SoundManager* sound = Toolbox::Soundmanager();
    if (!sound) return;
    sound->PlaySound(sound->popup);
    if (voice) sound->QueueVoiceover(voice, screen);
}

}  // namespace tamsolo

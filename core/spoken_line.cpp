/*
 * Queues the screen's clip as a voiceover whenever the component is enabled, and stays silent
 * without a sound manager or a clip.
 */
#include "core/spoken_line.h"

#include "audio/sound_manager.h"
#include "core/toolbox.h"
#include "platform/engine/reflection.h"

namespace tamsolo {

void SpokenLine::describe(Type<SpokenLine>& t) {
    t.field("clip", &SpokenLine::clip);
}

void SpokenLine::OnEnable() {
    SoundManager* sound = Toolbox::Soundmanager();
    if (sound && clip) sound->QueueVoiceover(clip, gameObject());
}

}  // namespace tamsolo

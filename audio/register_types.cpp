/*
 * Registers SoundManager under the name by which templates refer to it.
 */
#include "audio/register_types.h"

#include "audio/sound_manager.h"

namespace tamsolo {

void RegisterSoundTypes() {
    RegisterType<SoundManager>("SoundManager");
}

}  // namespace tamsolo

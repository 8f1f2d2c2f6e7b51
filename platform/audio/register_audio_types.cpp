#include "platform/audio/register_audio_types.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/resources.h"

namespace tamsolo {

void RegisterAudioTypes() {
    RegisterType<AudioSource>("AudioSource");
    RegisterType<AudioListener>("AudioListener");
    // LoadFile names the file in its error line; Resources sets the resource path.
    Resources::RegisterLoader<AudioClip>(
        {".ogg", ".wav"},
        [](const std::filesystem::path& file, const std::string&) { return AudioClip::LoadFile(file); });
}

}  // namespace tamsolo

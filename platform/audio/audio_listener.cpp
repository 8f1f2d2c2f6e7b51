/*
 * Forwards the global volume to whichever device is current and keeps no copy here.
 */
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_device.h"

namespace tamsolo {

float AudioListener::volume() {
    return AudioDevice::Current().ListenerVolume();
}

void AudioListener::SetVolume(float value) {
    AudioDevice::Current().SetListenerVolume(value);
}

}  // namespace tamsolo

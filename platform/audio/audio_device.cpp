#include "platform/audio/audio_device.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/null_audio_device.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace tamsolo {

namespace {

// Tags only tell devices apart; a count for the process, like an address.
uint16_t lastTag = 0;

AudioDevice& DeviceIn(Services& services) {
    if (AudioDevice* device = services.Find<AudioDevice>()) return *device;
    // Sources made before a backend is chosen (or in tests that never choose) still behave, each
    // world on a silent device of its own.
    AudioDevice& fallback = services.Get<NullAudioDevice>();
    services.Attach<AudioDevice>(&fallback);
    return fallback;
}

}  // namespace

AudioDevice::AudioDevice() {
    lastTag = static_cast<uint16_t>(lastTag == UINT16_MAX ? 1 : lastTag + 1);
    tag_ = lastTag;
}

AudioDevice::~AudioDevice() {
    Services* services = World::CurrentServices();
    if (services && services->Find<AudioDevice>() == this) services->Attach<AudioDevice>(nullptr);
}

AudioDevice& AudioDevice::Current() {
    if (Services* services = World::CurrentServices()) return DeviceIn(*services);
    // Without a world no source can exist; what asks still gets a device that plays nothing.
    static NullAudioDevice silent;
    return silent;
}

AudioDevice& AudioDevice::Of(World& world) {
    return DeviceIn(world.services());
}

void AudioDevice::SetCurrent(AudioDevice* device) {
    Services* services = World::CurrentServices();
    if (!services) {
        if (device) Log::Error("AudioDevice::SetCurrent: no world exists, so the device is not used");
        return;
    }
    services->Attach<AudioDevice>(device);
}

float AudioDevice::ClampVolume(float volume) {
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

float AudioDevice::ClampPitch(float pitch) {
    return std::isnan(pitch) ? 1.0f : std::clamp(pitch, kMinPitch, kMaxPitch);
}

}  // namespace tamsolo

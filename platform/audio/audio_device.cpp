#include "platform/audio/audio_device.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/null_audio_device.h"

namespace tamsolo {

namespace {

AudioDevice* current = nullptr;
uint16_t lastTag = 0;

}  // namespace

AudioDevice::AudioDevice() {
    lastTag = static_cast<uint16_t>(lastTag == UINT16_MAX ? 1 : lastTag + 1);
    tag_ = lastTag;
}

AudioDevice::~AudioDevice() {
    if (current == this) current = nullptr;
}

AudioDevice& AudioDevice::Current() {
    if (current) return *current;
    // Sources made before a backend is chosen (or in tests that never choose) still behave.
    static NullAudioDevice fallback;
    return fallback;
}

void AudioDevice::SetCurrent(AudioDevice* device) {
    current = device;
}

float AudioDevice::ClampVolume(float volume) {
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

float AudioDevice::ClampPitch(float pitch) {
    return std::isnan(pitch) ? 1.0f : std::clamp(pitch, kMinPitch, kMaxPitch);
}

}  // namespace tamsolo

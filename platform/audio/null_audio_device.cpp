/*
 * Simulates playback without sound: each source holds an optional main voice and a list of shots,
 * and each voice has its own position and pause flag. Play and PlayOneShot add voices and log the
 * start; Update is the only place where time passes, moving the voices on and dropping those that
 * have ended. Without calls to Update a started clip therefore plays forever at position 0. Each
 * call looks its id up in the pool first, and a failed lookup turns it into a no-op or a default
 * value.
 */
#include "platform/audio/null_audio_device.h"

#include <algorithm>
#include <cmath>

namespace tamsolo {

// The base class is constructed first, so Tag() already holds this device's own tag when the pool
// takes it.
NullAudioDevice::NullAudioDevice(size_t playLogCapacity)
    : sources_(Tag()), playLogCapacity_(playLogCapacity) {}

AudioSourceId NullAudioDevice::CreateSource(std::string_view name) {
    Source s;
    s.name = name;
    return sources_.Create(std::move(s));
}

void NullAudioDevice::DestroySource(AudioSourceId source) {
    sources_.Destroy(source);
}

bool NullAudioDevice::IsValid(AudioSourceId source) const {
    return sources_.Get(source) != nullptr;
}

void NullAudioDevice::SetClip(AudioSourceId source, std::shared_ptr<const AudioClip> clip) {
    Source* s = sources_.Get(source);
    // Setting the same clip again returns early, so a playing main clip is not cut off.
    if (!s || s->clip == clip) return;
    s->clip = std::move(clip);
    s->main.reset();
}

std::shared_ptr<const AudioClip> NullAudioDevice::Clip(AudioSourceId source) const {
    const Source* s = sources_.Get(source);
    return s ? s->clip : nullptr;
}

void NullAudioDevice::Play(AudioSourceId source) {
    Source* s = sources_.Get(source);
    if (!s || !s->clip) return;
    // A fresh voice replaces the old one, which resets both position and pause.
    s->main = Voice{s->clip};
    Record(source, *s, *s->clip, s->volume, false);
}

void NullAudioDevice::PlayOneShot(AudioSourceId source, std::shared_ptr<const AudioClip> clip,
                                  float volumeScale) {
    Source* s = sources_.Get(source);
    if (!s || !clip) return;
    // Logged before the move below empties clip. Volume 0.5 with scale 0.5 is recorded as 0.25;
    // mute is logged apart and listener volume not at all.
    Record(source, *s, *clip, s->volume * ClampVolume(volumeScale), true);
    s->shots.push_back(Voice{std::move(clip)});
}

void NullAudioDevice::Stop(AudioSourceId source) {
    Source* s = sources_.Get(source);
    if (!s) return;
    s->main.reset();
    s->shots.clear();
}

void NullAudioDevice::Pause(AudioSourceId source) {
    Source* s = sources_.Get(source);
    if (!s) return;
    if (s->main) s->main->paused = true;
    for (Voice& v : s->shots)
        v.paused = true;
}

void NullAudioDevice::UnPause(AudioSourceId source) {
    Source* s = sources_.Get(source);
    if (!s) return;
    if (s->main) s->main->paused = false;
    for (Voice& v : s->shots)
        v.paused = false;
}

void NullAudioDevice::SetLoop(AudioSourceId source, bool loop) {
    if (Source* s = sources_.Get(source)) s->loop = loop;
}

bool NullAudioDevice::Loop(AudioSourceId source) const {
    const Source* s = sources_.Get(source);
    return s && s->loop;
}

void NullAudioDevice::SetMute(AudioSourceId source, bool mute) {
    if (Source* s = sources_.Get(source)) s->mute = mute;
}

bool NullAudioDevice::Mute(AudioSourceId source) const {
    const Source* s = sources_.Get(source);
    return s && s->mute;
}

void NullAudioDevice::SetVolume(AudioSourceId source, float volume) {
    if (Source* s = sources_.Get(source)) s->volume = ClampVolume(volume);
}

float NullAudioDevice::Volume(AudioSourceId source) const {
    const Source* s = sources_.Get(source);
    return s ? s->volume : 0.0f;
}

void NullAudioDevice::SetPitch(AudioSourceId source, float pitch) {
    if (Source* s = sources_.Get(source)) s->pitch = ClampPitch(pitch);
}

float NullAudioDevice::Pitch(AudioSourceId source) const {
    const Source* s = sources_.Get(source);
    return s ? s->pitch : 1.0f;
}

bool NullAudioDevice::IsPlaying(AudioSourceId source) const {
    const Source* s = sources_.Get(source);
    if (!s) return false;
    if (s->main && !s->main->paused) return true;
    return std::any_of(s->shots.begin(), s->shots.end(), [](const Voice& v) { return !v.paused; });
}

float NullAudioDevice::Time(AudioSourceId source) const {
    const Source* s = sources_.Get(source);
    return s && s->main ? static_cast<float>(s->main->position) : 0.0f;
}

void NullAudioDevice::SetListenerVolume(float volume) {
    listenerVolume_ = ClampVolume(volume);
}

float NullAudioDevice::ListenerVolume() const {
    return listenerVolume_;
}

void NullAudioDevice::Update(float deltaTime) {
    // Time never runs backwards; with 0.0 as the first argument, std::max also turns NaN into 0.
    double dt = std::max(0.0, static_cast<double>(deltaTime));
    now_ += dt;
    sources_.ForEach([dt](Source& s) {
        // Pitch scales the clip time played: a frame of 0.5 s at pitch 2 moves a voice on by 1 s.
        double step = dt * s.pitch;
        // True when the voice has played its whole clip.
        auto advance = [step](Voice& v, bool loop) {
            if (v.paused) return false;
            double length = v.clip->length();
            v.position += step;
            if (v.position < length) return false;
            // The overshoot is kept: a 3 s loop moved from 2.5 to 3.5 goes on at 0.5. A clip of
            // length 0 ends even when looping, as fmod by 0 gives NaN.
            if (loop && length > 0) {
                v.position = std::fmod(v.position, length);
                return false;
            }
            return true;
        };
        // The loop flag is read from the source here, so SetLoop also affects a clip already
        // playing.
        if (s.main && advance(*s.main, s.loop)) s.main.reset();
        std::erase_if(s.shots, [&](Voice& v) { return advance(v, false); });
    });
}

size_t NullAudioDevice::ShotCount(AudioSourceId source) const {
    const Source* s = sources_.Get(source);
    return s ? s->shots.size() : 0;
}

void NullAudioDevice::Record(AudioSourceId id, const Source& s, const AudioClip& clip, float volume,
                             bool oneShot) {
    // Must come before the size check, which with capacity 0 would pop from an empty deque.
    if (playLogCapacity_ == 0) return;
    // Drops the oldest record; one is enough, as each call adds only one.
    if (playLog_.size() == playLogCapacity_) playLog_.pop_front();
    playLog_.push_back({clip.ResourcePath(), id, s.name, volume, s.pitch, s.mute, oneShot, now_});
}

}  // namespace tamsolo

/*
 * Plays clips for a game object through the current audio device. The component keeps its own copy
 * of clip, loop, mute, volume and pitch, and Device() makes a device source from them whenever the
 * id is null or stale. Setters store first and pass the value on only if an id exists. Awake
 * installs the per-frame device update and makes the source; disabling stops it, and destruction
 * releases it.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/world.h"

namespace tamsolo {

namespace {
// Marks a world whose frame advances the device.
struct AudioPump {};
}  // namespace

void AudioSource::describe(Type<AudioSource>& t) {
    t.property("clip", &AudioSource::clip, &AudioSource::SetClip)
        .property("loop", &AudioSource::loop, &AudioSource::SetLoop)
        .property("mute", &AudioSource::mute, &AudioSource::SetMute)
        .property("volume", &AudioSource::volume, &AudioSource::SetVolume)
        .property("pitch", &AudioSource::pitch, &AudioSource::SetPitch)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .method<&AudioSource::Play>("Play")
        .method<&AudioSource::Stop>("Stop")
        .method<&AudioSource::Pause>("Pause")
        .method<&AudioSource::UnPause>("UnPause");
}

AudioSource::~AudioSource() {
    // Components that never woke get no OnDestroy, but may have made a source through a call.
    Release();
}

void AudioSource::InstallPump(World& world) {
    // Each source calls this when it wakes, but the marker lets only the first one add the system;
    // a second would advance the device twice a frame.
    if (world.services().Find<AudioPump>()) return;
    world.services().Emplace<AudioPump>();
    World* w = &world;
    // The device is looked up every frame, so one set later is updated without installing anything
    // again.
    world.AddSystem(FramePhase::EndOfFrame, [w] { AudioDevice::Of(*w).Update(w->time().unscaledDeltaTime); });
}

std::string AudioSource::SourceName() const {
    return gameObject() ? gameObject()->Path() : name;
}

AudioDevice& AudioSource::Device() const {
    AudioDevice& device = AudioDevice::Current();
    // Also true after the current device was exchanged: the new source gets all stored settings,
    // but what was playing does not resume.
    if (!device.IsValid(id_)) {
        id_ = device.CreateSource(SourceName());
        device.SetClip(id_, clip_);
        device.SetLoop(id_, loop_);
        device.SetMute(id_, mute_);
        device.SetVolume(id_, volume_);
        device.SetPitch(id_, pitch_);
    }
    return device;
}

void AudioSource::Release() {
    if (id_.IsNull()) return;
    // An id of a device that is no longer current is stale there, so this cannot hit another source.
    AudioDevice::Current().DestroySource(id_);
    id_ = {};
}

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Log::Warning(std::string(what) + " on \"" + SourceName() +
                 "\" ignored: the audio source is disabled or its object inactive");
    return false;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> value) {
    clip_ = std::move(value);
    // Without an id the value just waits in the member until Device() makes a source.
    if (!id_.IsNull()) Device().SetClip(id_, clip_);
}

void AudioSource::SetLoop(bool value) {
    loop_ = value;
    if (!id_.IsNull()) Device().SetLoop(id_, loop_);
}

void AudioSource::SetMute(bool value) {
    mute_ = value;
    if (!id_.IsNull()) Device().SetMute(id_, mute_);
}

void AudioSource::SetVolume(float value) {
    // NaN is handled apart because clamp would let it through. The stored value is the one the log
    // line reports.
    volume_ = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    if (!id_.IsNull()) Device().SetVolume(id_, volume_);
}

void AudioSource::SetPitch(float value) {
    pitch_ = std::isnan(value) ? 1.0f : std::clamp(value, AudioDevice::kMinPitch, AudioDevice::kMaxPitch);
    if (!id_.IsNull()) Device().SetPitch(id_, pitch_);
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    // Device() runs before id_ is read as the argument, so a source made just now is the one
    // played.
    Device().Play(id_);
    if (clip_) AudioLog::Note(SourceName(), *clip_, false, volume_, pitch_, mute_);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale) {
    if (!shot || !CanPlay("PlayOneShot")) return;
    // Logged before the call below, which moves the clip away. Volume 0.5 with scale 0.5 is noted
    // as 0.25.
    AudioLog::Note(SourceName(), *shot, true, volume_ * std::clamp(volumeScale, 0.0f, 1.0f), pitch_, mute_);
    Device().PlayOneShot(id_, std::move(shot), volumeScale);
}

void AudioSource::Stop() {
    // Needs no active object, unlike Play, since OnDisable relies on it.
    if (!id_.IsNull()) Device().Stop(id_);
}

void AudioSource::Pause() {
    if (!id_.IsNull()) Device().Pause(id_);
}

void AudioSource::UnPause() {
    if (!id_.IsNull()) Device().UnPause(id_);
}

bool AudioSource::isPlaying() const {
    // Asks the current device directly, because Device() would create a source merely to answer.
    return !id_.IsNull() && AudioDevice::Current().IsPlaying(id_);
}

float AudioSource::time() const {
    return id_.IsNull() ? 0.0f : AudioDevice::Current().Time(id_);
}

void AudioSource::Awake() {
    if (World* world = World::CurrentOrNull()) InstallPump(*world);
    Device();
}

void AudioSource::OnEnable() {
    // Runs at every enable, so a screen shown again starts its clip again.
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() {
    // A hidden screen falls silent, as it would if it were destroyed.
    Stop();
}

void AudioSource::OnDestroy() {
    // Nulls the id, so the destructor's own Release then does nothing.
    Release();
}

}  // namespace tamsolo

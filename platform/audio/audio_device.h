#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source_id.h"

namespace tamsolo {

class World;

/// An audio backend: sources that play one main clip (looped or not) plus any number of overlapping
/// one-shots, all sharing the source's volume, pitch and mute, under one global listener volume.
/// Main thread only. Calls through a stale or null id do nothing and read as stopped.
class AudioDevice {
public:
    AudioDevice();
    virtual ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// The device of the current world that sources are made on: the one set there, else a null device
    /// of that world's own (a silent stand-in when no world exists).
    static AudioDevice& Current();
    /// Not owned; the current world's device until it dies or another is set (null: the world's own null
    /// device). Needs a world: without one the device is not taken, and an error says so.
    static void SetCurrent(AudioDevice* device);
    /// The same for a given world, for a pump or a host that keeps its world.
    static AudioDevice& Of(World& world);

    /// A stopped source: no clip, volume 1, pitch 1, not looping, not muted. The name labels its plays in
    /// the null device's play log and may be empty.
    virtual AudioSourceId CreateSource(std::string_view name) = 0;
    /// Stops everything it plays; the id and its copies go stale.
    virtual void DestroySource(AudioSourceId source) = 0;
    virtual bool IsValid(AudioSourceId source) const = 0;

    /// The main clip. A different clip stops the main clip (shots keep sounding); null clears it.
    virtual void SetClip(AudioSourceId source, std::shared_ptr<const AudioClip> clip) = 0;
    virtual std::shared_ptr<const AudioClip> Clip(AudioSourceId source) const = 0;
    /// Starts the main clip from its beginning, also when paused; nothing without a clip.
    virtual void Play(AudioSourceId source) = 0;
    /// Plays clip once over whatever the source plays, at the source's volume × volumeScale (0..1).
    /// Later changes of the source's volume, pitch and mute reach it while it sounds.
    virtual void PlayOneShot(AudioSourceId source, std::shared_ptr<const AudioClip> clip,
                             float volumeScale) = 0;
    /// Ends the main clip and every shot.
    virtual void Stop(AudioSourceId source) = 0;
    /// Holds the main clip and the shots sounding now; a shot started while paused sounds at once.
    virtual void Pause(AudioSourceId source) = 0;
    virtual void UnPause(AudioSourceId source) = 0;

    virtual void SetLoop(AudioSourceId source, bool loop) = 0;
    virtual bool Loop(AudioSourceId source) const = 0;
    /// A muted source goes on playing silently.
    virtual void SetMute(AudioSourceId source, bool mute) = 0;
    virtual bool Mute(AudioSourceId source) const = 0;
    /// Gain 0..1 (clamped).
    virtual void SetVolume(AudioSourceId source, float volume) = 0;
    virtual float Volume(AudioSourceId source) const = 0;
    /// Playback speed factor, clamped to kMinPitch..kMaxPitch; also scales how fast played time passes.
    virtual void SetPitch(AudioSourceId source, float pitch) = 0;
    virtual float Pitch(AudioSourceId source) const = 0;

    /// True while the main clip or any shot sounds (paused ones do not).
    virtual bool IsPlaying(AudioSourceId source) const = 0;
    /// Seconds into the main clip (looping wraps it); 0 once it has stopped.
    virtual float Time(AudioSourceId source) const = 0;

    /// Gain 0..1 over every source of this device.
    virtual void SetListenerVolume(float volume) = 0;
    virtual float ListenerVolume() const = 0;

    /// Once per frame: reaps finished shots and clips. deltaTime is the frame's unscaled seconds.
    virtual void Update(float deltaTime) = 0;

    static constexpr float kMinPitch = 1.0f / 64.0f;
    static constexpr float kMaxPitch = 16.0f;

protected:
    /// Tells this device's ids from another's.
    uint16_t Tag() const { return tag_; }
    static float ClampVolume(float volume);
    static float ClampPitch(float pitch);

private:
    uint16_t tag_;
};

}  // namespace tamsolo

#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source_id.h"
#include "platform/engine/component.h"

namespace tamsolo {

class AudioDevice;
class World;

/// A sound channel on a scene object: one main clip (looped or not) plus overlapping one-shots, all at
/// this source's volume, pitch and mute. A thin wrapper over a source of the current audio device, made
/// when the component wakes (or on first use) and released when it is destroyed. Settings written
/// before the source exists (from a template) are applied when it is made.
class AudioSource : public Component {
public:
    static void describe(Type<AudioSource>& t);

    AudioSource() = default;
    ~AudioSource() override;

    /// Starts `clip` from its beginning in OnEnable (object shown, component enabled).
    bool playOnAwake = true;

    std::shared_ptr<AudioClip> clip() const { return clip_; }
    /// A different clip stops the main clip; one-shots keep sounding.
    void SetClip(std::shared_ptr<AudioClip> value);
    bool loop() const { return loop_; }
    void SetLoop(bool value);
    /// A muted source goes on playing silently, so unmuting continues where it is.
    bool mute() const { return mute_; }
    void SetMute(bool value);
    /// Gain 0..1 (clamped); reaches one-shots still sounding.
    float volume() const { return volume_; }
    void SetVolume(float value);
    /// Speed factor (clamped to the device's range); reaches one-shots still sounding.
    float pitch() const { return pitch_; }
    void SetPitch(float value);

    /// Starts the clip from its beginning, also when paused. Needs an active, enabled source.
    void Play();
    /// Plays `shot` once over whatever sounds, at volume × volumeScale (0..1). Needs an active, enabled
    /// source.
    void PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale = 1.0f);
    /// Ends the main clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();

    /// True while the main clip or a one-shot sounds (not while paused).
    bool isPlaying() const;
    /// Seconds into the main clip; 0 once it has stopped.
    float time() const;

    /// Adds the world's once-a-frame device pump (finished clips end, played time advances by real time).
    /// Done by the first source that wakes; call it at boot to have it in place before any frame runs.
    static void InstallPump(World& world);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// The current device, with this component's source made on it (again, if the device changed).
    AudioDevice& Device() const;
    /// What its plays are labelled with, on the device and in the audio log.
    std::string SourceName() const;
    bool CanPlay(const char* what) const;
    void Release();

    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    bool mute_ = false;
    float volume_ = 1;
    float pitch_ = 1;
    mutable AudioSourceId id_;
};

}  // namespace tamsolo

#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/source_pool.h"

namespace tamsolo {

/// A silent backend that keeps each source's state as a sound card would: played time advances by
/// Update's deltaTime × pitch, a clip stops once its length has been played, loops never stop. It also
/// keeps a log of what started when, so tests can ask which clip played where, how loud and how fast.
class NullAudioDevice final : public AudioDevice {
public:
    /// One start of a clip.
    struct PlayRecord {
        std::string clip;  ///< the clip's resource path
        AudioSourceId source;
        std::string sourceName;  ///< as given to CreateSource
        float volume;            ///< source volume × the shot's volumeScale
        float pitch;
        bool muted;
        bool oneShot;  ///< false for the main clip
        double time;   ///< Now() when it started
    };

    /// The log keeps the latest playLogCapacity records, so a long silent run stays bounded.
    explicit NullAudioDevice(size_t playLogCapacity = 4096);

    AudioSourceId CreateSource(std::string_view name) override;
    void DestroySource(AudioSourceId source) override;
    bool IsValid(AudioSourceId source) const override;
    void SetClip(AudioSourceId source, std::shared_ptr<const AudioClip> clip) override;
    std::shared_ptr<const AudioClip> Clip(AudioSourceId source) const override;
    void Play(AudioSourceId source) override;
    void PlayOneShot(AudioSourceId source, std::shared_ptr<const AudioClip> clip, float volumeScale) override;
    void Stop(AudioSourceId source) override;
    void Pause(AudioSourceId source) override;
    void UnPause(AudioSourceId source) override;
    void SetLoop(AudioSourceId source, bool loop) override;
    bool Loop(AudioSourceId source) const override;
    void SetMute(AudioSourceId source, bool mute) override;
    bool Mute(AudioSourceId source) const override;
    void SetVolume(AudioSourceId source, float volume) override;
    float Volume(AudioSourceId source) const override;
    void SetPitch(AudioSourceId source, float pitch) override;
    float Pitch(AudioSourceId source) const override;
    bool IsPlaying(AudioSourceId source) const override;
    float Time(AudioSourceId source) const override;
    void SetListenerVolume(float volume) override;
    float ListenerVolume() const override;
    void Update(float deltaTime) override;

    /// Seconds pumped through Update since creation.
    double Now() const { return now_; }
    /// Shots of the source not yet finished, paused ones included.
    size_t ShotCount(AudioSourceId source) const;
    const std::deque<PlayRecord>& PlayLog() const { return playLog_; }
    void ClearPlayLog() { playLog_.clear(); }

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double position = 0;  // seconds of the clip played
        bool paused = false;
    };
    struct Source {
        std::string name;
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        bool mute = false;
        float volume = 1;
        float pitch = 1;
        std::optional<Voice> main;
        std::vector<Voice> shots;
    };

    void Record(AudioSourceId id, const Source& s, const AudioClip& clip, float volume, bool oneShot);

    SourcePool<Source> sources_;
    std::deque<PlayRecord> playLog_;
    size_t playLogCapacity_;
    float listenerVolume_ = 1;
    double now_ = 0;
};

}  // namespace tamsolo

#pragma once

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/source_pool.h"

namespace tamsolo {

/// The OpenAL Soft backend. Every sound is non-positional: mono clips reach both ears at full level.
/// Sources share a fixed pool of AL voices; each clip is uploaded once and kept while the clip lives.
class OpenALDevice final : public AudioDevice {
public:
    struct Options {
        /// Mix into buffers through Render instead of a sound card (needs no hardware).
        bool loopback = false;
        /// The output to open; empty for the system default. Ignored with loopback.
        std::string deviceName;
        /// Frames per second of the loopback mix.
        int sampleRate = 48000;
        /// AL voices shared by every main clip and shot; a sound beyond them is dropped with a warning.
        int voiceCount = 32;
    };

    /// The app's device: OpenAL when the output opens, else one warning line and a NullAudioDevice.
    static std::unique_ptr<AudioDevice> Open(const Options& options);
    /// Null when OpenAL cannot open as asked; error (when given) then says why. Logs nothing.
    static std::unique_ptr<OpenALDevice> TryOpen(const Options& options, std::string* error = nullptr);
    ~OpenALDevice() override;

    /// Loopback only: mixes out.size() / 2 frames of interleaved stereo floats, advancing every voice.
    void Render(std::span<float> out);
    int SampleRate() const { return sampleRate_; }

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

private:
    struct Voice {
        ALuint al = 0;
        std::shared_ptr<const AudioClip> clip;  // keeps the clip's buffer alive while it plays
        float volumeScale = 1;
    };
    struct Source {
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        bool mute = false;
        float volume = 1;
        float pitch = 1;
        std::optional<Voice> main;
        std::vector<Voice> shots;
    };
    struct CachedBuffer {
        std::weak_ptr<const AudioClip> clip;
        ALuint buffer = 0;
    };

    OpenALDevice(ALCdevice* device, ALCcontext* context, int sampleRate);

    void MakeCurrent() const;
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip);
    std::optional<Voice> StartVoice(const Source& s, std::shared_ptr<const AudioClip> clip, float volumeScale,
                                    bool loop);
    void ReleaseVoice(Voice& v);
    void ApplyGain(const Source& s);
    void Reap();

    ALCdevice* device_;
    ALCcontext* context_;
    LPALCRENDERSAMPLESSOFT renderSamples_ = nullptr;
    int sampleRate_;
    bool floatBuffers_ = false;
    bool directChannels_ = false;
    std::vector<ALuint> voices_;
    std::vector<ALuint> freeVoices_;
    SourcePool<Source> sources_;
    std::unordered_map<const AudioClip*, CachedBuffer> buffers_;
    float listenerVolume_ = 1;
};

}  // namespace tamsolo

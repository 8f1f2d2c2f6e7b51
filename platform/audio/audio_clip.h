#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <variant>
#include <vector>

#include "platform/engine/asset.h"

namespace tamsolo {

/// PCM of one sound, mono or stereo, kept whole in memory. Shared and immutable once made. A clip read
/// from a file is checked when it loads but decoded only when its samples are first asked for, so that
/// starting the app does not decode every sound its screens name.
class AudioClip : public Asset {
public:
    enum class Format { Int16, Float32 };

    /// A WAV or OGG file, checked from its header (an Ogg/Vorbis file is not opened by the decoder until
    /// first played). Null, with one error line naming the file, when it cannot be read, holds no samples
    /// or has more than two channels. The resource path is left for the loader to set.
    static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& path);
    /// A clip from interleaved samples (frame by frame, left first). Null, with an error line, unless
    /// channels is 1 or 2, frequency is positive and the count is a whole number of frames.
    static std::shared_ptr<AudioClip> FromSamples(std::vector<int16_t> interleaved, int channels,
                                                  int frequency);
    static std::shared_ptr<AudioClip> FromSamples(std::vector<float> interleaved, int channels,
                                                  int frequency);
    /// A mono float sine tone: hz cycles per second, seconds long, peak amplitude 0..1.
    static std::shared_ptr<AudioClip> Tone(float hz, float seconds, float amplitude, int frequency = 44100);

    /// Seconds at pitch 1.
    float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }
    /// Frames (one sample per channel each); from the file's header until the clip is decoded.
    int samples() const { return samples_; }
    int channels() const { return channels_; }
    /// Frames per second.
    int frequency() const { return frequency_; }
    Format format() const {
        return std::holds_alternative<std::vector<int16_t>>(data_) ? Format::Int16 : Format::Float32;
    }
    /// Whether the samples are in memory yet.
    bool decoded() const { return !source_; }

    /// Interleaved samples; empty unless the clip has that format.
    std::span<const int16_t> pcm16() const;
    std::span<const float> pcmFloat() const;

private:
    template <typename Sample>
    static std::shared_ptr<AudioClip> Make(std::vector<Sample> interleaved, int channels, int frequency);
    AudioClip(std::variant<std::vector<int16_t>, std::vector<float>> data, int channels, int frequency);

    /// Reads the samples of a clip loaded from a file, once; a decoder error leaves it empty.
    void Decode() const;

    // Decoding fills these in on first use; a clip is shared but only used on the main thread.
    mutable std::variant<std::vector<int16_t>, std::vector<float>> data_;
    mutable int samples_;
    mutable std::unique_ptr<std::filesystem::path> source_;
    int channels_;
    int frequency_;
};

}  // namespace tamsolo

#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <limits>

#include <sndfile.h>

#include <cmath>
#include <numbers>
#include <string>

#include "platform/engine/log.h"

namespace tamsolo {

namespace {

struct SndFileCloser {
    void operator()(SNDFILE* f) const { sf_close(f); }
};

// Reads until the decoder stops rather than trusting the header's frame count, which a damaged file
// may inflate.
template <typename Sample, typename ReadFn>
bool ReadAll(SNDFILE* file, int channels, ReadFn read, std::vector<Sample>& out) {
    constexpr sf_count_t kChunkFrames = 16384;
    std::vector<Sample> chunk(static_cast<size_t>(kChunkFrames * channels));
    for (;;) {
        sf_count_t got = read(file, chunk.data(), kChunkFrames);
        if (got <= 0) break;
        out.insert(out.end(), chunk.begin(), chunk.begin() + got * channels);
    }
    return sf_error(file) == SF_ERR_NO_ERROR;
}

bool IsSmallInteger(int format) {
    switch (format & SF_FORMAT_SUBMASK) {
        case SF_FORMAT_PCM_S8:
        case SF_FORMAT_PCM_U8:
        case SF_FORMAT_PCM_16:
            return true;
        default:
            return false;
    }
}

}  // namespace

template <typename Sample>
std::shared_ptr<AudioClip> AudioClip::Make(std::vector<Sample> interleaved, int channels, int frequency) {
    if (channels < 1 || channels > 2 || frequency <= 0 ||
        interleaved.size() % static_cast<size_t>(channels) != 0) {
        Log::Error("audio: a clip needs 1 or 2 channels, a positive frequency and whole frames (got " +
                   std::to_string(interleaved.size()) + " samples, " + std::to_string(channels) +
                   " channels, " + std::to_string(frequency) + " Hz)");
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(interleaved), channels, frequency));
}

AudioClip::AudioClip(std::variant<std::vector<int16_t>, std::vector<float>> data, int channels, int frequency)
    : data_(std::move(data)), channels_(channels), frequency_(frequency) {
    size_t count = std::visit([](const auto& v) { return v.size(); }, data_);
    samples_ = static_cast<int>(count / static_cast<size_t>(channels_));
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& path) {
    auto fail = [&](const std::string& why) {
        Log::Error("audio: cannot load clip \"" + path.string() + "\": " + why);
        return nullptr;
    };
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndFileCloser> file(sf_open(path.c_str(), SFM_READ, &info));
    if (!file) return fail(sf_strerror(nullptr));
    if (info.channels < 1 || info.channels > 2) {
        return fail(std::to_string(info.channels) + " channels (only mono and stereo are played)");
    }

    if (info.samplerate <= 0) return fail("no sample rate");
    if (info.frames <= 0) return fail("it holds no samples");
    // Checked now, decoded when first played.
    std::shared_ptr<AudioClip> clip;
    if (IsSmallInteger(info.format))
        clip = Make(std::vector<int16_t>{}, info.channels, info.samplerate);
    else
        clip = Make(std::vector<float>{}, info.channels, info.samplerate);
    if (!clip) return fail("an unusable format");
    clip->samples_ = static_cast<int>(std::min<sf_count_t>(info.frames, std::numeric_limits<int>::max()));
    clip->source_ = std::make_unique<std::filesystem::path>(path);
    return clip;
}

void AudioClip::Decode() const {
    if (!source_) return;
    const std::filesystem::path path = *source_;
    source_.reset();
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndFileCloser> file(sf_open(path.c_str(), SFM_READ, &info));
    bool ok = file && info.channels == channels_;
    if (ok && std::holds_alternative<std::vector<int16_t>>(data_)) {
        std::vector<int16_t> pcm;
        ok = ReadAll(file.get(), info.channels, sf_readf_short, pcm);
        data_ = std::move(pcm);
    } else if (ok) {
        std::vector<float> pcm;
        ok = ReadAll(file.get(), info.channels, sf_readf_float, pcm);
        data_ = std::move(pcm);
    }
    if (!ok) {
        Log::Error("audio: cannot decode clip \"" + path.string() + "\": " + sf_strerror(file.get()));
        std::visit([](auto& v) { v.clear(); }, data_);
    }
    size_t count = std::visit([](const auto& v) { return v.size(); }, data_);
    samples_ = static_cast<int>(count / static_cast<size_t>(channels_));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::vector<int16_t> interleaved, int channels,
                                                  int frequency) {
    return Make(std::move(interleaved), channels, frequency);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::vector<float> interleaved, int channels,
                                                  int frequency) {
    return Make(std::move(interleaved), channels, frequency);
}

std::shared_ptr<AudioClip> AudioClip::Tone(float hz, float seconds, float amplitude, int frequency) {
    auto frames =
        seconds > 0 ? static_cast<size_t>(std::lround(static_cast<double>(seconds) * frequency)) : 0;
    std::vector<float> pcm(frames);
    for (size_t i = 0; i < frames; ++i) {
        double phase = 2.0 * std::numbers::pi * static_cast<double>(hz) * static_cast<double>(i) / frequency;
        pcm[i] = amplitude * static_cast<float>(std::sin(phase));
    }
    return Make(std::move(pcm), 1, frequency);
}

std::span<const int16_t> AudioClip::pcm16() const {
    Decode();
    const auto* v = std::get_if<std::vector<int16_t>>(&data_);
    return v ? std::span<const int16_t>(*v) : std::span<const int16_t>();
}

std::span<const float> AudioClip::pcmFloat() const {
    Decode();
    const auto* v = std::get_if<std::vector<float>>(&data_);
    return v ? std::span<const float>(*v) : std::span<const float>();
}

}  // namespace tamsolo

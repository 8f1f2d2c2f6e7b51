/*
 * Makes sound clips from files, from given samples or as a sine tone, and hands out their samples.
 * LoadFile stores only the channels, rate, frame count and path, taken from the Ogg pages directly
 * or else from libsndfile. The first call of pcm16 or pcmFloat runs Decode, which reads the
 * samples and replaces the announced frame count with the real one. Every clip is built through
 * Make, so the constructor can rely on its checks.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <limits>

#include <sndfile.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <numbers>
#include <optional>
#include <string>

#include "platform/engine/log.h"

namespace tamsolo {

namespace {

// Lets unique_ptr close the file on every return path. The deleter is not run for a null handle,
// so a failed sf_open does not reach sf_close.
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
        // The result counts frames, not samples, hence the factor channels below. The last chunk
        // is usually short and only its filled part is copied: 100 stereo frames append 200
        // samples.
        sf_count_t got = read(file, chunk.data(), kChunkFrames);
        if (got <= 0) break;
        out.insert(out.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got * channels));
    }
    // A read that yields nothing means either the end or a failure; the error state tells them
    // apart.
    return sf_error(file) == SF_ERR_NO_ERROR;
}

// True for the encodings that fit int16_t without loss. Everything else, such as 24-bit PCM or
// Vorbis, is kept as float.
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

struct OggVorbisHeader {
    int channels = 0;
    int rate = 0;
    int64_t frames = 0;
};

// Each byte is widened before its shift, and the result does not depend on the machine's byte
// order. The bytes 44 AC 00 00 give 0xAC44 = 44100.
uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

int64_t Le64(const uint8_t* p) {
    // The halves are joined unsigned and converted last, so eight FF bytes come out as -1.
    return static_cast<int64_t>(static_cast<uint64_t>(Le32(p)) | static_cast<uint64_t>(Le32(p + 4)) << 32);
}

// The fixed part of a page header; the segment table follows it.
constexpr size_t kOggPageHeader = 27;

// What an Ogg/Vorbis file says of itself: channels and rate from its identification header, the length from
// the granule position of its last page. Nothing is decoded. Nullopt when it is not Ogg/Vorbis or these
// are not where they belong (the caller then asks the decoder).
std::optional<OggVorbisHeader> ReadOggVorbisHeader(const std::filesystem::path& path, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    // The first page holds the identification packet alone: 27 + 1 segment byte + 30 bytes.
    uint8_t first[58];
    // Byte 26 counts the segments and byte 27 is the table, so the packet starts at 28: type 1,
    // "vorbis" at 29, version 0 at 35, channels at 39, rate at 40. A mismatch or a file under 58
    // bytes leaves `why` empty, which sends LoadFile to the decoder instead of failing.
    if (!in.read(reinterpret_cast<char*>(first), sizeof first) || std::memcmp(first, "OggS", 4) != 0 ||
        first[26] != 1 || first[28] != 1 || std::memcmp(first + 29, "vorbis", 6) != 0 ||
        Le32(first + 35) != 0)
        return std::nullopt;
    const uint32_t serial = Le32(first + 14);
    OggVorbisHeader header;
    header.channels = first[39];
    // Capped because a larger unsigned rate would turn negative as an int.
    header.rate = static_cast<int>(std::min<uint32_t>(Le32(first + 40), std::numeric_limits<int>::max()));
    // The last page: the end of the file is read once, and scanned backwards for a page of this stream.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // An Ogg page takes at most 27 + 255 + 255 × 255 = 65307 bytes, so this tail holds the whole
    // last page of a file that ends with one.
    const std::streamoff tail = std::min<std::streamoff>(size, 65536);
    std::vector<uint8_t> end(static_cast<size_t>(tail));
    in.seekg(size - tail);
    if (!in.read(reinterpret_cast<char*>(end.data()), static_cast<std::streamsize>(tail))) {
        why = "the file cannot be read to its end";
        return std::nullopt;
    }
    // The first position tried is size - 27, the last where a full header fits: 73 in a buffer of
    // 100 bytes. A buffer shorter than a header skips the loop.
    for (size_t at = end.size() >= kOggPageHeader ? end.size() - kOggPageHeader + 1 : 0; at-- > 0;) {
        const uint8_t* page = &end[at];
        // The serial number rules out pages of other streams and makes a chance "OggS" inside
        // packet data unlikely to match.
        if (std::memcmp(page, "OggS", 4) != 0 || Le32(page + 14) != serial) continue;
        const int64_t granule = Le64(page + 6);
        if (granule <= 0) continue;  // -1: no packet ends on this page
        header.frames = granule;
        return header;
    }
    why = "no end of stream found (the file is cut short)";
    return std::nullopt;
}

}  // namespace

template <typename Sample>
std::shared_ptr<AudioClip> AudioClip::Make(std::vector<Sample> interleaved, int channels, int frequency) {
    // The channel range is tested first, so the remainder never divides by zero. An empty vector
    // passes, which LoadFile needs for its undecoded clips.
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
    // Checked now from what the file says of itself, decoded when first played.
    std::string why;
    std::optional<OggVorbisHeader> ogg = ReadOggVorbisHeader(path, why);
    // A reason means the file itself failed. No header and no reason means it is something other
    // than plain Ogg/Vorbis, and libsndfile decides.
    if (!why.empty()) return fail(why);
    SF_INFO info{};
    if (ogg) {
        info.channels = ogg->channels;
        info.samplerate = ogg->rate;
        info.frames = ogg->frames;
        info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    } else {
        std::unique_ptr<SNDFILE, SndFileCloser> file(sf_open(path.c_str(), SFM_READ, &info));
        if (!file) return fail(sf_strerror(nullptr));
    }
    if (info.channels < 1 || info.channels > 2) {
        return fail(std::to_string(info.channels) + " channels (only mono and stereo are played)");
    }

    if (info.samplerate <= 0) return fail("no sample rate");
    if (info.frames <= 0) return fail("it holds no samples");
    // The empty vector only picks the sample type; Decode later reads into whichever type the clip
    // holds, so format() is right before decoding.
    std::shared_ptr<AudioClip> clip;
    if (IsSmallInteger(info.format))
        clip = Make(std::vector<int16_t>{}, info.channels, info.samplerate);
    else
        clip = Make(std::vector<float>{}, info.channels, info.samplerate);
    if (!clip) return fail("an unusable format");
    // Replaces the 0 that the constructor counted from the empty vector, capped to what an int can
    // hold.
    clip->samples_ = static_cast<int>(std::min<sf_count_t>(info.frames, std::numeric_limits<int>::max()));
    clip->source_ = std::make_unique<std::filesystem::path>(path);
    return clip;
}

void AudioClip::Decode() const {
    if (!source_) return;
    const std::filesystem::path path = *source_;
    // Cleared before the attempt, so a clip is tried once: after a failure, later calls return at
    // once with no samples and no second error line. The path is copied first because the open and
    // the message still need it.
    source_.reset();
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndFileCloser> file(sf_open(path.c_str(), SFM_READ, &info));
    // The channel count was already announced from the header, and the samples are split into
    // frames by it, so a file that now differs is refused.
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
        // Drops a partly read sound as well. Clearing the vector keeps its type, so format() does
        // not change.
        std::visit([](auto& v) { v.clear(); }, data_);
    }
    size_t count = std::visit([](const auto& v) { return v.size(); }, data_);
    // If the header promised 44100 frames and 40000 were decoded, samples() and length() shrink
    // here.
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
        // Computed from i rather than summed up, so rounding errors do not build up over a long
        // tone. At 441 Hz and 44100 frames per second a cycle takes 100 frames, and frame 25
        // reaches the peak.
        double phase = 2.0 * std::numbers::pi * static_cast<double>(hz) * static_cast<double>(i) / frequency;
        pcm[i] = amplitude * static_cast<float>(std::sin(phase));
    }
    return Make(std::move(pcm), 1, frequency);
}

std::span<const int16_t> AudioClip::pcm16() const {
    // Must come before the span is taken, since decoding replaces the vector. The span points into
    // the clip and is good only while the clip lives.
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

/*
 * Checks how AudioClip loads sound files, takes samples from memory and puts off decoding. The
 * fixture writes real files through libsndfile into a directory of its own, and the tests load
 * them back and compare format, length and samples with what was written. LoadFile takes the
 * length from the header, and the first call for the samples decodes the file, so what is known
 * before decoding has to be checked before that call. Failures are read from a Log::Capture, which
 * needs a living world.
 */
#include "platform/audio/audio_clip.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <vector>

#include "platform/engine/log.h"
#include "tests/support/quiet_world.h"

namespace tamsolo {
namespace {

namespace fs = std::filesystem;

class ClipFileTest : public ::testing::Test {
protected:
    test::QuietWorld world;  // the log is a world's
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep tests that run at the same time out of each
        // other's files.
        dir = fs::temp_directory_path() / ("tamsolo-audio-" + std::to_string(getpid()) + "-" + info->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A 440 Hz tone at half scale, written through libsndfile.
    fs::path Write(const std::string& name, int format, int channels, int rate, int frames) {
        fs::path path = dir / name;
        SF_INFO info{};
        info.format = format;
        info.channels = channels;
        info.samplerate = rate;
        SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
        EXPECT_NE(f, nullptr) << sf_strerror(nullptr);
        // ASSERT works only in functions that return void, so a failed open is recorded above and
        // the path is returned all the same; loading it then fails in the caller.
        if (!f) return path;
        std::vector<float> pcm;
        for (int i = 0; i < frames; ++i) {
            // Samples are interleaved: the values of all channels for one frame stand together
            // before the next frame begins.
            for (int c = 0; c < channels; ++c)
                pcm.push_back(ToneAt(i, rate));
        }
        // This call counts frames, not single values, so pcm must hold frames times channels of
        // them. With zero frames the file has a header and no sound.
        sf_writef_float(f, pcm.data(), frames);
        // Closing completes the file, so it has to happen before the caller loads it.
        sf_close(f);
        return path;
    }

    // Also gives the expected value when a decoded sample is checked: frame 20 at 22050 Hz is
    // about 0.296.
    static float ToneAt(int frame, int rate) {
        return 0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 440.0 * frame / rate));
    }

    fs::path dir;
};

struct DecodeCase {
    const char* name;
    int format;
    int channels;
    int rate;
    int frames;
    AudioClip::Format decoded;
    // Whether single samples can be compared with the tone; Vorbis changes them, so only their
    // overall level is checked.
    bool lossless;
};

TEST_F(ClipFileTest, DecodesWavAndOgg) {
    const DecodeCase cases[] = {
        {"stereo16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 22050, 11025, AudioClip::Format::Int16, true},
        {"monofloat.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 44100, 4410, AudioClip::Format::Float32, true},
        {"mono.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 44100, 11025, AudioClip::Format::Float32, false},
        {"stereo.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 48000, 24000, AudioClip::Format::Float32, false},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Log::Capture log;
        auto clip = AudioClip::LoadFile(Write(c.name, c.format, c.channels, c.rate, c.frames));
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(log.Lines().empty());
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), c.rate);
        EXPECT_EQ(clip->format(), c.decoded);
        EXPECT_NEAR(clip->length(), static_cast<float>(c.frames) / static_cast<float>(c.rate), 0.005f);
        EXPECT_FALSE(clip->decoded());
        // Taken before the samples are asked for, so that it can be compared with the count after
        // decoding.
        const int fromHeader = clip->samples();

        // Frame 20 of the right-most channel: catches channel or frame mix-ups in the decode.
        int frame = 20;
        // The index into interleaved samples: 20 * 2 + 1 = 41 for stereo, 20 for mono.
        size_t at = static_cast<size_t>(frame * c.channels + c.channels - 1);
        // This first call for the samples decodes the file. 16-bit values are divided by 32768 to
        // bring them to the -1 to 1 range of the float formats.
        float sample =
            clip->format() == AudioClip::Format::Int16 ? clip->pcm16()[at] / 32768.0f : clip->pcmFloat()[at];
        EXPECT_EQ(clip->samples(), fromHeader) << "the length read at load is not the decoded one";
        if (c.lossless) {
            EXPECT_EQ(clip->samples(), c.frames);
            EXPECT_NEAR(sample, ToneAt(frame, c.rate), 1e-4f);
        } else {
            double sum = 0;
            for (float s : clip->pcmFloat())
                sum += static_cast<double>(s) * s;
            // A sine with a peak of 0.5 has a root mean square of 0.5 / sqrt(2), about 0.354,
            // which survives lossy coding well enough to compare.
            EXPECT_NEAR(std::sqrt(sum / static_cast<double>(clip->pcmFloat().size())), 0.5 / std::sqrt(2.0),
                        0.02);
        }
    }
}

TEST_F(ClipFileTest, UnreadableFileGivesNullAndOneErrorNamingIt) {
    std::ofstream(dir / "garbage.wav") << "this is not a sound file at all, just words";
    std::ofstream(dir / "broken.ogg") << "OggS\x00\x02 then nothing that decodes";
    // Both are well-formed WAV files that a clip still refuses: one has four channels, the other
    // no frames.
    Write("quad.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 4, 22050, 100);
    Write("empty.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 0);
    {
        // An Ogg/Vorbis file cut after its first page: the header reads, but no page of sound follows.
        const fs::path whole = Write("whole.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 22050, 22050);
        std::ifstream in(whole, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream(dir / "cut.ogg", std::ios::binary) << bytes.substr(0, 58);
    }

    for (const char* name :
         {"missing.wav", "garbage.wav", "broken.ogg", "quad.wav", "empty.wav", "cut.ogg"}) {
        SCOPED_TRACE(name);
        Log::Capture log;
        EXPECT_EQ(AudioClip::LoadFile(dir / name), nullptr);
        // Fatal, because the lines below read the first entry. The capture is new for each file,
        // so the count covers this load alone.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, Log::Level::Error);
        EXPECT_NE(log.Lines()[0].text.find((dir / name).string()), std::string::npos) << log.Lines()[0].text;
    }
}

TEST(AudioClip, FromSamplesChecksItsShape) {
    test::QuietWorld world;  // the log is a world's
    auto stereo = AudioClip::FromSamples(std::vector<int16_t>{1, 2, 3, 4, 5, 6}, 2, 8000);
    ASSERT_NE(stereo, nullptr);
    // Six values over two channels make three frames; samples() counts frames, not single values.
    EXPECT_EQ(stereo->samples(), 3);
    EXPECT_FLOAT_EQ(stereo->length(), 3.0f / 8000.0f);

    struct Bad {
        size_t count;
        int channels;
        int rate;
    };
    // Each case breaks one rule: three channels, five values that do not divide into stereo
    // frames, a rate of zero, and no channels. Six values do divide by three, so the first can be
    // refused only for its channel count.
    for (Bad b : {Bad{6, 3, 8000}, Bad{5, 2, 8000}, Bad{4, 1, 0}, Bad{4, 0, 8000}}) {
        Log::Capture log;
        EXPECT_EQ(AudioClip::FromSamples(std::vector<float>(b.count), b.channels, b.rate), nullptr);
        EXPECT_EQ(log.Count(Log::Level::Error), 1u);
    }
}

}  // namespace
}  // namespace tamsolo

namespace tamsolo {
namespace {

TEST_F(ClipFileTest, AFileIsDecodedOnlyWhenItsSamplesAreAskedFor) {
    Write("late.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 2205);
    auto clip = AudioClip::LoadFile(dir / "late.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->decoded());
    EXPECT_NEAR(clip->length(), 0.1f, 1e-4f);  // from the header
    // Asking for the samples is what decodes the file, so decoded() changes across this line.
    EXPECT_EQ(clip->pcm16().size(), 2205u);
    EXPECT_TRUE(clip->decoded());

    // A file that breaks between load and first play: one error line, a silent clip, no crash.
    Write("gone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 2205);
    auto gone = AudioClip::LoadFile(dir / "gone.wav");
    ASSERT_NE(gone, nullptr);
    // The clip does not keep the file open or read it ahead, so removing it here makes the later
    // decode fail.
    std::filesystem::remove(dir / "gone.wav");
    Log::Capture log;
    EXPECT_TRUE(gone->pcm16().empty());
    // The count from the header is given up after the failure, so that it agrees with the empty
    // buffer.
    EXPECT_EQ(gone->samples(), 0);
    EXPECT_TRUE(log.Contains("gone.wav", Log::Level::Error));
}

}  // namespace
}  // namespace tamsolo

/*
 * Checks the OpenAL device by rendering its loopback mix into memory and measuring the samples, so
 * pitch and level are read from what the mixer produced. The shared scripts then put the loopback
 * device and the null device through the same calls and compare playing state and clip time after
 * each step. Rendering moves the loopback mix forward, so the tests render before they look at a
 * sound's progress. The last tests cover the fallback when an output cannot be opened and a shot
 * that finds no free voice.
 */
#include "platform/audio/openal_device.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/audio/null_audio_device.h"
#include "platform/engine/log.h"
#include "tests/support/quiet_world.h"

namespace tamsolo {
namespace {

// OpenAL Soft reports its own failures on stderr; the tests check ours through the log instead.
class QuietOpenAL : public ::testing::Environment {
public:
    void SetUp() override { setenv("ALSOFT_LOGLEVEL", "0", 1); }
};
// The initializer registers the environment before main runs, so its SetUp sets the variable ahead
// of the first test that opens a device. GoogleTest takes ownership of the object, so nothing here
// deletes it.
const auto* const quiet = ::testing::AddGlobalTestEnvironment(new QuietOpenAL);

// A failed open is reported here with its reason, but EXPECT does not end the test and the result
// is then null. Callers must assert on it before use.
std::unique_ptr<OpenALDevice> OpenLoopback(int voices = 32) {
    std::string why;
    OpenALDevice::Options options;
    options.loopback = true;
    options.voiceCount = voices;
    auto device = OpenALDevice::TryOpen(options, &why);
    EXPECT_NE(device, nullptr) << why;
    return device;
}

// Interleaved stereo of the next `seconds` of the mix.
std::vector<float> Render(OpenALDevice& device, double seconds) {
    // Frames are rounded first and doubled afterwards, which keeps the buffer a whole number of
    // stereo pairs. At 48000 Hz, 0.05 s is 2400 frames and 4800 floats.
    std::vector<float> out(2 * static_cast<size_t>(std::lround(seconds * device.SampleRate())));
    device.Render(out);
    return out;
}

// The channel is the offset of its first sample, 0 for left and 1 for right. The buffer must hold
// at least one frame, since the sum is divided by the frame count.
double Rms(const std::vector<float>& stereo, size_t channel) {
    double sum = 0;
    for (size_t i = channel; i < stereo.size(); i += 2)
        sum += static_cast<double>(stereo[i]) * stereo[i];
    return std::sqrt(sum / static_cast<double>(stereo.size() / 2));
}

// Rising zero crossings of the left channel, interpolated between frames.
double Frequency(const std::vector<float>& stereo, int rate) {
    // A negative value means no crossing yet, which works because crossing positions start at 0.
    double first = -1, last = -1;
    int crossings = 0;
    for (size_t i = 2; i < stereo.size(); i += 2) {
        float a = stereo[i - 2], b = stereo[i];
        if (a < 0 && b >= 0) {
            // The crossing is placed on a straight line between the two samples, counted from the
            // frame of a. With a = -0.1 and b = 0.3 it lies 0.1 / 0.4 = 0.25 of a frame after a.
            double at = static_cast<double>(i / 2 - 1) + a / (a - b);
            if (first < 0) first = at;
            last = at;
            ++crossings;
        }
    }
    // N crossings enclose N - 1 whole periods, hence the subtraction. Silence or a single crossing
    // gives 0 instead of a division by zero.
    return crossings > 1 ? (crossings - 1) * rate / (last - first) : 0;
}

// The tone as 16-bit stereo at another rate: the other upload path of the mixer.
std::shared_ptr<AudioClip> Stereo16(const AudioClip& mono) {
    std::vector<int16_t> pcm;
    for (float s : mono.pcmFloat()) {
        // Samples must stay within -1 to 1 to fit 16 bits. The tone's peak of 0.5 becomes 16383.5,
        // rounded to 16384.
        auto v = static_cast<int16_t>(std::lround(s * 32767.0f));
        pcm.insert(pcm.end(), {v, v});
    }
    return AudioClip::FromSamples(std::move(pcm), 2, mono.frequency());
}

TEST(OpenALLoopback, PitchAndVolumeShapeTheMix) {
    auto floatMono = AudioClip::Tone(440.0f, 1.0f, 0.5f, 44100);
    auto int16Stereo = Stereo16(*AudioClip::Tone(440.0f, 1.0f, 0.5f, 22050));
    // A sine's RMS is its peak over the square root of two, here about 0.354.
    const double toneRms = 0.5 / std::sqrt(2.0);
    for (const auto& tone : {floatMono, int16Stereo}) {
        SCOPED_TRACE(tone->channels() == 1 ? "float mono" : "16-bit stereo");
        auto device = OpenLoopback();
        ASSERT_NE(device, nullptr);
        AudioSourceId source = device->CreateSource("");
        device->SetClip(source, tone);
        device->SetPitch(source, 1.5f);
        device->SetVolume(source, 0.3f);
        device->Play(source);
        Render(*device, 0.05);  // past the resampler's start-up
        // At pitch 1.5 the one-second tone lasts about 0.67 s, so the 0.35 s rendered in all ends
        // well before the tone does and no silence lowers the RMS.
        std::vector<float> mix = Render(*device, 0.3);

        // 440 Hz at pitch 1.5 is 660 Hz. A mixer that ignored the clip's own sample rate would
        // miss this by far more than 5 Hz.
        EXPECT_NEAR(Frequency(mix, device->SampleRate()), 660.0, 5.0);
        EXPECT_NEAR(Rms(mix, 0), 0.3 * toneRms, 0.03 * 0.3 * toneRms);
        EXPECT_NEAR(Rms(mix, 1), 0.3 * toneRms, 0.03 * 0.3 * toneRms);
    }
}

struct GainCase {
    const char* name;
    bool oneShot;
    float volumeScale;
    std::function<void(AudioDevice&, AudioSourceId)> afterStart;
    double level;  // expected RMS over the clip's
};

TEST(OpenALLoopback, GainsReachSoundsAlreadyPlaying) {
    // The change is made after the sound has started, so a gain applied just at the start would
    // fail. The second case needs the product, 0.5 * 0.6 = 0.3; replacing the shot's scale with
    // the volume would give 0.6.
    const GainCase cases[] = {
        {"volume on the main clip", false, 1.0f,
         [](AudioDevice& d, AudioSourceId s) { d.SetVolume(s, 0.3f); }, 0.3},
        {"volume on a shot times its scale", true, 0.5f,
         [](AudioDevice& d, AudioSourceId s) { d.SetVolume(s, 0.6f); }, 0.3},
        {"mute", true, 1.0f, [](AudioDevice& d, AudioSourceId s) { d.SetMute(s, true); }, 0.0},
        {"listener volume", false, 1.0f, [](AudioDevice& d, AudioSourceId) { d.SetListenerVolume(0.5f); },
         0.5},
        {"stop", true, 1.0f, [](AudioDevice& d, AudioSourceId s) { d.Stop(s); }, 0.0},
        {"pause", false, 1.0f, [](AudioDevice& d, AudioSourceId s) { d.Pause(s); }, 0.0},
    };
    // One second outlasts the 0.3 s rendered per case, so a level of 0 comes from the call under
    // test and not from the tone running out.
    auto tone = AudioClip::Tone(300.0f, 1.0f, 0.5f, 48000);
    const double toneRms = 0.5 / std::sqrt(2.0);
    for (const GainCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto device = OpenLoopback();
        ASSERT_NE(device, nullptr);
        AudioSourceId source = device->CreateSource("");
        if (c.oneShot) {
            device->PlayOneShot(source, tone, c.volumeScale);
        } else {
            device->SetClip(source, tone);
            device->Play(source);
        }
        Render(*device, 0.05);
        c.afterStart(*device, source);
        Render(*device, 0.05);  // gain changes fade in over a few milliseconds
        std::vector<float> mix = Render(*device, 0.2);
        EXPECT_NEAR(Rms(mix, 0) / toneRms, c.level, 0.02);
        EXPECT_NEAR(Rms(mix, 1) / toneRms, c.level, 0.02);
    }
}

// The null device must report what the real mixer does, so both run the same steps.
struct Step {
    std::function<void(AudioDevice&, AudioSourceId, const std::shared_ptr<AudioClip>&)> act;
    // Seconds that pass after act and before the two expectations below are checked.
    double advance;
    bool playing;
    // Position in the main clip, in clip seconds, so pitch scales it. Shots do not move it, and it
    // reads 0 once the clip has ended.
    float time;
};
struct Script {
    const char* name;
    std::vector<Step> steps;
};

using Clip = const std::shared_ptr<AudioClip>&;
void Nothing(AudioDevice&, AudioSourceId, Clip) {}

// Times are worked out for a clip of 0.5 s. The steps of a script share one device and source, so
// each continues from the state the last one left.
std::vector<Script> Scripts() {
    return {
        {"plays its length",
         {{[](AudioDevice& d, AudioSourceId s, Clip) { d.Play(s); }, 0.3, true, 0.3f},
          {Nothing, 0.3, false, 0.0f}}},
        {"pitch shortens it",
         {{[](AudioDevice& d, AudioSourceId s, Clip) {
               // 0.2 s at pitch 2 covers 0.4 s of the clip. The remaining 0.1 s takes 0.05 s, so
               // the next step sees it finished.
               d.SetPitch(s, 2.0f);
               d.Play(s);
           },
           0.2, true, 0.4f},
          {Nothing, 0.1, false, 0.0f}}},
        {"pause holds it",
         {{[](AudioDevice& d, AudioSourceId s, Clip) { d.Play(s); }, 0.2, true, 0.2f},
          {[](AudioDevice& d, AudioSourceId s, Clip) { d.Pause(s); }, 0.5, false, 0.2f},
          {[](AudioDevice& d, AudioSourceId s, Clip) { d.UnPause(s); }, 0.2, true, 0.4f},
          {Nothing, 0.2, false, 0.0f}}},
        {"loop wraps until switched off",
         {{[](AudioDevice& d, AudioSourceId s, Clip) {
               // 1.2 s is two full passes of the clip plus 0.2 s. With looping off, the current
               // pass still plays its last 0.3 s, which the 0.4 s of the next step outlasts.
               d.SetLoop(s, true);
               d.Play(s);
           },
           1.2, true, 0.2f},
          {[](AudioDevice& d, AudioSourceId s, Clip) { d.SetLoop(s, false); }, 0.4, false, 0.0f}}},
        {"shots overlap and follow the pitch",
         {{[](AudioDevice& d, AudioSourceId s, Clip c) { d.PlayOneShot(s, c, 1.0f); }, 0.2, true, 0.0f},
          {[](AudioDevice& d, AudioSourceId s, Clip c) { d.PlayOneShot(s, c, 1.0f); }, 0.3, true, 0.0f},
          // The second shot has 0.2 s left; at pitch 2 it ends within 0.15 s.
          {[](AudioDevice& d, AudioSourceId s, Clip) { d.SetPitch(s, 2.0f); }, 0.15, false, 0.0f}}},
        {"mute keeps it running",
         {{[](AudioDevice& d, AudioSourceId s, Clip) {
               d.SetMute(s, true);
               d.Play(s);
           },
           0.3, true, 0.3f}}},
        {"stop ends clip and shots",
         {{[](AudioDevice& d, AudioSourceId s, Clip c) {
               // Neither sound would end by itself in the second step: the clip loops and the shot
               // has 0.3 s left. Silence after 0.1 s is therefore Stop's doing.
               d.SetLoop(s, true);
               d.Play(s);
               d.PlayOneShot(s, c, 1.0f);
           },
           0.2, true, 0.2f},
          {[](AudioDevice& d, AudioSourceId s, Clip) { d.Stop(s); }, 0.1, false, 0.0f}}},
        {"clearing the clip leaves the shots",
         {{[](AudioDevice& d, AudioSourceId s, Clip c) {
               // After the clip is cleared, the source still counts as playing because the shot
               // has 0.3 s left, while the time falls to 0. The last 0.35 s ends the shot too.
               d.Play(s);
               d.PlayOneShot(s, c, 1.0f);
           },
           0.1, true, 0.1f},
          {[](AudioDevice& d, AudioSourceId s, Clip) { d.SetClip(s, nullptr); }, 0.1, true, 0.0f},
          {Nothing, 0.35, false, 0.0f}}},
    };
}

class SameStateOnEveryBackend : public ::testing::TestWithParam<bool> {};

TEST_P(SameStateOnEveryBackend, ScriptsGiveTheExpectedStates) {
    const bool loopback = GetParam();
    auto halfSecond = AudioClip::Tone(500.0f, 0.5f, 0.2f, 44100);
    for (const Script& script : Scripts()) {
        SCOPED_TRACE(script.name);
        std::unique_ptr<AudioDevice> device;
        if (loopback) {
            device = OpenLoopback();
        } else {
            device = std::make_unique<NullAudioDevice>();
        }
        ASSERT_NE(device, nullptr);
        AudioSourceId source = device->CreateSource("channel");
        device->SetClip(source, halfSecond);
        double elapsed = 0;
        for (const Step& step : script.steps) {
            step.act(*device, source, halfSecond);
            // The cast holds because the loopback branch above created an OpenALDevice. The mix is
            // rendered before Update, so the device's state is read after the sounds have moved
            // on; the null device has no mix and advances by Update alone.
            if (loopback) Render(static_cast<OpenALDevice&>(*device), step.advance);
            device->Update(static_cast<float>(step.advance));
            elapsed += step.advance;
            SCOPED_TRACE(testing::Message() << "after " << elapsed << " s");
            EXPECT_EQ(device->IsPlaying(source), step.playing);
            EXPECT_NEAR(device->Time(source), step.time, 0.01f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, SameStateOnEveryBackend, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "OpenALLoopback" : "Null"; });

TEST(OpenALDevice, WithoutAnOutputWarnsOnceAndPlaysSilently) {
    test::QuietWorld world;  // the log is a world's
    Log::Capture log;
    OpenALDevice::Options options;
    options.deviceName = "tamsolo-no-such-output";
    auto device = OpenALDevice::Open(options);
    // An ASSERT, because the next lines index the first entry.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, Log::Level::Warning);
    EXPECT_NE(log.Lines()[0].text.find("tamsolo-no-such-output"), std::string::npos);

    // Callers see an ordinary device that keeps state.
    ASSERT_NE(dynamic_cast<NullAudioDevice*>(device.get()), nullptr);
    AudioSourceId source = device->CreateSource("music");
    device->SetClip(source, AudioClip::Tone(440.0f, 0.5f, 0.5f));
    device->Play(source);
    device->Update(0.25f);
    EXPECT_TRUE(device->IsPlaying(source));
}

TEST(OpenALLoopback, BusyVoicesDropTheExtraSoundUntilOneIsFree) {
    test::QuietWorld world;  // the log is a world's
    auto device = OpenLoopback(2);
    ASSERT_NE(device, nullptr);
    auto shot = AudioClip::Tone(440.0f, 0.1f, 0.5f);
    AudioSourceId a = device->CreateSource("");
    AudioSourceId b = device->CreateSource("");
    device->PlayOneShot(a, shot, 1.0f);
    device->PlayOneShot(a, shot, 1.0f);

    // Capture starts after both voices are taken, so the one warning counted belongs to the third
    // shot.
    Log::Capture log;
    device->PlayOneShot(b, shot, 1.0f);
    EXPECT_EQ(log.Count(Log::Level::Warning), 1u);
    EXPECT_FALSE(device->IsPlaying(b));
    EXPECT_TRUE(device->IsPlaying(a));

    // 0.15 s outlasts the 0.1 s shots. Update is not called, so the next PlayOneShot has to find
    // the finished voices itself.
    Render(*device, 0.15);
    device->PlayOneShot(b, shot, 1.0f);  // finished voices are reaped for it
    EXPECT_TRUE(device->IsPlaying(b));
    EXPECT_EQ(log.Count(Log::Level::Warning), 1u);
}

}  // namespace
}  // namespace tamsolo

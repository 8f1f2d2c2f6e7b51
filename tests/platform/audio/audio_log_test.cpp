/*
 * Checks the text log of played sounds by playing clips in a headless world and comparing the
 * file's lines with exact strings. The fixture gives each test its own temporary folder, a world
 * whose frames last half a second and a current audio device; the test then points the log at a
 * file in that folder and plays through an AudioSource. Both tests run on the null device and
 * again on the OpenAL loopback device, and must produce the same text on both.
 */
#include "platform/audio/audio_log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_device.h"
#include "platform/audio/openal_device.h"
#include "platform/audio/register_audio_types.h"
#include "platform/engine/game_object.h"
#include "platform/engine/headless_host.h"

namespace tamsolo {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const fs::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

/// The same plays on the silent device of headless runs and on the OpenAL device of windowed ones (its
/// loopback output, so no sound card is needed): the log is the audio layer's, not a device's.
class AudioLogTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // Set before any device is opened, since OpenAL Soft reads the variable when it starts; 0
        // turns its own messages off.
        setenv("ALSOFT_LOGLEVEL", "0", 1);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("tamsolo-audiolog-" + std::to_string(getpid()) + "-" +
                                           std::to_string(GetParam()) + "-" + info->name());
        fs::create_directories(dir);
        RegisterAudioTypes();
        HeadlessHost::Options options;
        options.assetRoot = dir;
        options.frameTime = 0.5f;
        host = std::make_unique<HeadlessHost>(options);
        if (GetParam()) {
            OpenALDevice::Options al;
            al.loopback = true;
            std::string why;
            device = OpenALDevice::TryOpen(al, &why);
            ASSERT_NE(device, nullptr) << why;
        } else {
            device = std::make_unique<NullAudioDevice>();
        }
        // The fixture keeps ownership and hands over a raw pointer, so the device has to outlive
        // whatever plays through it.
        AudioDevice::SetCurrent(device.get());
        clip->SetResourcePath("Audio/Voice/hello");
    }
    void TearDown() override {
        // The host goes first, while the device its sources played on still exists. Left to the
        // destructors the order would be the reverse, because device is declared after host.
        host.reset();
        device.reset();
        fs::remove_all(dir);
    }

    fs::path dir;
    std::unique_ptr<HeadlessHost> host;
    std::unique_ptr<AudioDevice> device;
    std::shared_ptr<AudioClip> clip = AudioClip::Tone(440.0f, 0.25f, 0.5f);
};

TEST_P(AudioLogTest, EveryStartIsALineWithItsTimeChannelAndLoudness) {
    AudioLog::SetFile(dir / "audio.log");
    AudioSource* voice = host->world().CreateObject("Voice")->AddComponent<AudioSource>();
    voice->SetClip(clip);
    voice->SetVolume(0.5f);
    voice->Play();
    host->Step(2);  // a second later
    voice->SetMute(true);
    // The logged loudness is the source's volume times the shot's own, 0.5 * 0.5 = 0.25. Mute does
    // not lower that number; it only adds a word at the end of the line.
    voice->PlayOneShot(clip, 0.5f);
    voice->SetClip(nullptr);
    voice->Play();  // nothing to play: nothing heard

    const std::vector<std::string> lines = Lines(dir / "audio.log");
    ASSERT_EQ(lines.size(), 2u) << Read(dir / "audio.log");
    EXPECT_EQ(lines[0], "0 Voice Audio/Voice/hello main volume=0.5 pitch=1");
    EXPECT_EQ(lines[1], "1 Voice Audio/Voice/hello shot volume=0.25 pitch=1 muted");
}

TEST_P(AudioLogTest, PastItsLimitTheLogStartsAfreshAndKeepsThePreviousOne) {
    // Ten bytes short of 1 MiB, so the single line of the play below, over 40 characters long,
    // would take the file past it. The old text must then be found whole under the .old name, and
    // the new file must hold that one line alone.
    const std::string earlier(1024 * 1024 - 10, 'x');
    std::ofstream(dir / "audio.log") << earlier;
    AudioLog::SetFile(dir / "audio.log");
    AudioSource* voice = host->world().CreateObject("Voice")->AddComponent<AudioSource>();
    voice->PlayOneShot(clip);

    EXPECT_EQ(Read(dir / "audio.log.old"), earlier);
    EXPECT_EQ(Lines(dir / "audio.log"),
              std::vector<std::string>{"0 Voice Audio/Voice/hello shot volume=1 pitch=1"});

    AudioLog::SetFile({});  // closed: later plays leave the file as it is
    voice->PlayOneShot(clip);
    EXPECT_EQ(Lines(dir / "audio.log").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Devices, AudioLogTest, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "OpenALLoopback" : "Null"; });

}  // namespace
}  // namespace tamsolo

/*
 * Drives AudioSource components in a headless world and checks what reaches the audio device. Each
 * test makes or spawns a source, changes it, steps the host by tenths of a second and then
 * compares the component's state with the play log, shot counts and settings of a NullAudioDevice.
 * The asset files are written before the host starts, and the device is made current after it,
 * because that needs a world. At the end the host goes first, while the device it plays through
 * still exists.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_listener.h"
#include "platform/audio/null_audio_device.h"
#include "platform/audio/register_audio_types.h"
#include "platform/engine/headless_host.h"

namespace tamsolo {
namespace {

namespace fs = std::filesystem;

// One channel at 1000 Hz, so a second is 1000 samples. The resource path is the name under which
// the play log lists the clip.
std::shared_ptr<AudioClip> Silence(const char* path, float seconds) {
    auto clip = AudioClip::FromSamples(std::vector<int16_t>(static_cast<size_t>(seconds * 1000)), 1, 1000);
    clip->SetResourcePath(path);
    return clip;
}

/// A headless world stepped in tenths of a second over the null device, with an asset folder holding a
/// half-second "Audio/Sfx/ding.wav" and the templates the tests write.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root =
            fs::temp_directory_path() / ("tamsolo-source-" + std::to_string(getpid()) + "-" + info->name());
        fs::create_directories(root / "Audio/Sfx");
        WriteWav(root / "Audio/Sfx/ding.wav", 0.5f);
        // Templates name their components by type, so the audio types have to be registered before
        // anything is spawned.
        RegisterAudioTypes();
        HeadlessHost::Options options;
        options.assetRoot = root;
        // Step(n) therefore moves sound on by n tenths of a second, which the expected times below
        // rely on.
        options.frameTime = 0.1f;
        host = std::make_unique<HeadlessHost>(options);
        AudioDevice::SetCurrent(&device);
    }
    void TearDown() override {
        host.reset();
        fs::remove_all(root);
    }

    static void WriteWav(const fs::path& path, float seconds) {
        SF_INFO info{};
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        info.channels = 1;
        info.samplerate = 8000;
        SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
        ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
        // One channel at 8000 Hz, so half a second is 4000 samples.
        std::vector<short> samples(static_cast<size_t>(seconds * 8000), 1000);
        sf_write_short(f, samples.data(), static_cast<sf_count_t>(samples.size()));
        sf_close(f);
    }
    void WriteTemplate(const std::string& name, const std::string& json) {
        std::ofstream(root / (name + ".json")) << json;
    }
    // The world owns the source; the pointer holds until the component or its object is destroyed.
    AudioSource* MakeSource(const char* objectName) {
        return host->world().CreateObject(objectName)->AddComponent<AudioSource>();
    }
    /// The device id behind a source, from its latest start.
    AudioSourceId LastPlayed() const { return device.PlayLog().back().source; }

    // Declared before the host and so destroyed after it, even if TearDown does not get to run.
    NullAudioDevice device;
    fs::path root;
    std::unique_ptr<HeadlessHost> host;
    std::shared_ptr<AudioClip> second = Silence("Test/second", 1.0f);
};

TEST_F(AudioSourceTest, TemplateCarriesItsSettingsAndPlaysOnAwake) {
    WriteTemplate("Speaker", R"({"name": "Speaker", "components": [{"type": "AudioSource",
        "clip": "Audio/Sfx/ding", "loop": true, "volume": 0.5, "pitch": 1.25, "playOnAwake": true}]})");
    GameObject* speaker = host->Spawn("Speaker");
    ASSERT_NE(speaker, nullptr);
    auto* source = speaker->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->clip(), nullptr);
    EXPECT_NEAR(source->clip()->length(), 0.5f, 1e-3f);

    // No step has been taken yet: playOnAwake starts the clip during Spawn itself.
    ASSERT_EQ(device.PlayLog().size(), 1u);
    const auto& played = device.PlayLog().back();
    EXPECT_EQ(played.clip, "Audio/Sfx/ding");
    EXPECT_EQ(played.sourceName, speaker->Path());
    EXPECT_FLOAT_EQ(played.volume, 0.5f);
    EXPECT_FLOAT_EQ(played.pitch, 1.25f);
    EXPECT_FALSE(played.oneShot);

    host->Step(30);  // three seconds: a looping clip never ends
    EXPECT_TRUE(source->isPlaying());
    // Three seconds are six passes of the half-second clip, and the time wraps on each instead of
    // adding up.
    EXPECT_LT(source->time(), 0.5f);
}

TEST_F(AudioSourceTest, MissingClipIsReportedAndTheObjectStillSpawns) {
    WriteTemplate(
        "Mute", R"({"name": "Mute", "components": [{"type": "AudioSource", "clip": "Audio/Sfx/nothing"}]})");
    GameObject* object = host->Spawn("Mute");
    ASSERT_NE(object, nullptr);
    // A clip that cannot be found leaves the source with none; the log names the path, and nothing
    // is started.
    EXPECT_EQ(object->GetComponent<AudioSource>()->clip(), nullptr);
    EXPECT_TRUE(host->log().Contains("Audio/Sfx/nothing"));
    EXPECT_TRUE(device.PlayLog().empty());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndFollowTheSourcesPitchAndVolume) {
    AudioSource* effects = MakeSource("Effects");
    effects->SetVolume(0.8f);
    effects->PlayOneShot(second, 0.5f);
    // Half a second apart, so the first shot has 0.5 s left when the second begins with a full
    // second.
    host->Step(5);
    effects->PlayOneShot(second, 0.5f);
    const AudioSourceId id = LastPlayed();
    EXPECT_EQ(device.ShotCount(id), 2u);
    for (const auto& shot : device.PlayLog())
        EXPECT_FLOAT_EQ(shot.volume, 0.4f);

    // At double speed the first shot's last half second takes a quarter; at pitch 1 both would remain.
    effects->SetPitch(2);
    host->Step(3);
    EXPECT_EQ(device.ShotCount(id), 1u);
    // After 0.3 s at double speed the second shot has 0.4 s of sound left, which takes 0.2 s, so
    // this step outlasts it.
    host->Step(3);
    EXPECT_FALSE(effects->isPlaying());

    effects->PlayOneShot(nullptr);  // nothing to play, nothing happens
    EXPECT_FALSE(effects->isPlaying());
}

TEST_F(AudioSourceTest, MuteVolumePauseAndStopReachThePlayingSource) {
    MakeSource("Effects");  // a second source: the device is still pumped once a frame
    AudioSource* music = MakeSource("Music");
    music->SetClip(second);
    music->SetLoop(true);
    music->Play();
    const AudioSourceId id = LastPlayed();

    music->SetMute(true);
    host->Step(3);
    EXPECT_TRUE(device.Mute(id));
    EXPECT_TRUE(music->isPlaying());  // silent, still running
    // If each source pumped the device, the two of them would have brought the time to 0.6.
    EXPECT_NEAR(music->time(), 0.3f, 1e-4f);

    music->SetVolume(1.5f);
    // Volume is held to at most 1, so 1.5 is stored as 1.
    EXPECT_EQ(music->volume(), 1.0f);
    music->SetVolume(0.25f);
    EXPECT_FLOAT_EQ(device.Volume(id), 0.25f);

    music->Pause();
    host->Step(5);
    EXPECT_FALSE(music->isPlaying());
    // Half a second has passed, but the paused clip stays where it was.
    EXPECT_NEAR(music->time(), 0.3f, 1e-4f);
    music->UnPause();
    Time::SetTimeScale(0);  // sound runs in real time: a paused game still hears its music
    host->Step(2);
    // From 0.3 the two steps add 0.2 s, although the time scale is zero.
    EXPECT_NEAR(music->time(), 0.5f, 1e-4f);

    music->PlayOneShot(second);
    // Stop ends the looping clip and the shot together and puts the time back to the start.
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(device.ShotCount(id), 0u);
    EXPECT_EQ(music->time(), 0.0f);
}

TEST_F(AudioSourceTest, ListenerVolumeIsGlobalAndSourcesKeepPlaying) {
    AudioSource* source = MakeSource("Effects");
    source->SetClip(second);
    source->Play();
    AudioListener::SetVolume(0);
    EXPECT_EQ(device.ListenerVolume(), 0.0f);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    // Silence at the listener does not stop a source; the clip runs on unheard.
    EXPECT_TRUE(source->isPlaying());
    AudioListener::SetVolume(3);
    // The listener's volume has the same upper limit of 1 as a source's.
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_NE(TypeRegistry::Find("AudioListener"), nullptr);
}

TEST_F(AudioSourceTest, DestroyedWhilePlayingReleasesItsSource) {
    AudioSource* a = MakeSource("A");
    a->SetClip(second);
    a->SetLoop(true);
    a->Play();
    a->PlayOneShot(second);
    const AudioSourceId idA = LastPlayed();
    AudioSource* b = MakeSource("B");
    b->SetClip(second);
    b->Play();
    const AudioSourceId idB = LastPlayed();

    // A is destroyed with its whole object while a loop and a shot are sounding, B as a component
    // whose object lives on. Both ways must free the device's source.
    Destroy(a->gameObject());
    Destroy(b);  // the component alone
    // The ids are checked after a step, so the test does not ask that Destroy takes effect at
    // once.
    host->Step(1);
    EXPECT_FALSE(device.IsValid(idA));
    EXPECT_FALSE(device.IsValid(idB));
    host->Step(20);  // the pump goes on over the freed slots
    AudioSource* c = MakeSource("C");
    c->SetClip(second);
    c->Play();
    EXPECT_TRUE(c->isPlaying());
}

TEST_F(AudioSourceTest, OnlyAnActiveEnabledSourcePlaysAndHidingSilencesIt) {
    AudioSource* source = MakeSource("Popup");
    source->playOnAwake = false;
    source->SetClip(second);
    source->SetLoop(true);
    source->gameObject()->SetActive(false);
    // Play on an inactive object starts nothing and logs a line that names the object.
    source->Play();
    EXPECT_TRUE(device.PlayLog().empty());
    EXPECT_TRUE(host->log().Contains("Popup"));

    source->playOnAwake = true;
    // Setting playOnAwake while the object is hidden is in time: activating the object starts the
    // clip.
    source->gameObject()->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    // The one start is that of the activation; the refused Play left no record, and disabling adds
    // none.
    EXPECT_EQ(device.PlayLog().size(), 1u);
}

TEST_F(AudioSourceTest, ANewDeviceGetsTheSourceWithItsSettings) {
    AudioSource* source = MakeSource("Voice");
    source->SetClip(second);
    source->SetVolume(0.3f);
    source->SetPitch(1.5f);
    NullAudioDevice other;
    // The settings were made while the first device was current, so Play has to carry them over to
    // this one.
    AudioDevice::SetCurrent(&other);
    source->Play();
    // Put back before the checks, because a failed ASSERT leaves the test at once and `other` dies
    // with it.
    AudioDevice::SetCurrent(&device);
    ASSERT_EQ(other.PlayLog().size(), 1u);
    EXPECT_FLOAT_EQ(other.PlayLog()[0].volume, 0.3f);
    EXPECT_FLOAT_EQ(other.PlayLog()[0].pitch, 1.5f);
    EXPECT_TRUE(device.PlayLog().empty());
}

}  // namespace
}  // namespace tamsolo

/*
 * Checks the NullAudioDevice, which keeps the time of sounds without making any, and the choice of
 * the current device. A test creates a source, gives it a clip or one-shots and calls Update with
 * seconds; nothing moves on between those calls, so the expected times follow from simple sums. A
 * source has one main clip, whose position Time reports, and separate shots that run beside it.
 * The last two tests cover how the current device depends on a world and on the life of the device
 * that was set.
 */
#include "platform/audio/null_audio_device.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/world.h"

namespace tamsolo {
namespace {

// At 1000 Hz and one channel, 0.5 s is 500 samples. The path identifies the clip in the play log.
std::shared_ptr<AudioClip> SilentClip(const char* path, float seconds) {
    auto clip = AudioClip::FromSamples(std::vector<int16_t>(static_cast<size_t>(seconds * 1000)), 1, 1000);
    clip->SetResourcePath(path);
    return clip;
}

class NullDeviceTest : public ::testing::Test {
protected:
    NullAudioDevice device;
    // Members are initialised in the order they are declared, so the device has to stand above
    // this line.
    AudioSourceId source = device.CreateSource("effects");
    std::shared_ptr<AudioClip> second = SilentClip("Audio/second", 1.0f);
    std::shared_ptr<AudioClip> half = SilentClip("Audio/half", 0.5f);
};

TEST_F(NullDeviceTest, MainClipPlaysForItsLengthAndPlayRestartsIt) {
    device.SetClip(source, second);
    device.Play(source);
    device.Update(0.6f);
    EXPECT_TRUE(device.IsPlaying(source));
    EXPECT_NEAR(device.Time(source), 0.6f, 1e-4f);

    // Playing again starts from zero. Without the restart, the next 0.9 s would carry the clip
    // from 0.6 past its end.
    device.Play(source);
    EXPECT_FLOAT_EQ(device.Time(source), 0.0f);
    device.Update(0.9f);
    EXPECT_TRUE(device.IsPlaying(source));
    device.Update(0.2f);
    EXPECT_FALSE(device.IsPlaying(source));
    // A clip that has run out reports time zero, not its length.
    EXPECT_FLOAT_EQ(device.Time(source), 0.0f);
}

TEST_F(NullDeviceTest, PauseHoldsTheTimeUntilUnPause) {
    device.SetClip(source, second);
    device.Play(source);
    device.PlayOneShot(source, half, 1.0f);
    device.Update(0.3f);
    device.Pause(source);
    device.Update(5.0f);
    EXPECT_FALSE(device.IsPlaying(source));
    EXPECT_NEAR(device.Time(source), 0.3f, 1e-4f);
    // The pause holds the shot as well: it has 0.2 s left, and five seconds do not use that up.
    EXPECT_EQ(device.ShotCount(source), 1u);

    // A shot started while paused sounds at once; the held ones wait.
    device.PlayOneShot(source, half, 1.0f);
    EXPECT_TRUE(device.IsPlaying(source));
    device.Update(0.6f);
    // The new half-second shot is over; the one counted here is the held shot, which does not make
    // the source play.
    EXPECT_EQ(device.ShotCount(source), 1u);
    EXPECT_FALSE(device.IsPlaying(source));

    device.UnPause(source);
    // The main clip goes from 0.3 to 0.9, and the held shot uses up its last 0.2 s on the way.
    device.Update(0.6f);
    EXPECT_TRUE(device.IsPlaying(source));
    EXPECT_NEAR(device.Time(source), 0.9f, 1e-4f);
    EXPECT_EQ(device.ShotCount(source), 0u);
    // 0.9 + 0.2 passes the one-second end of the main clip.
    device.Update(0.2f);
    EXPECT_FALSE(device.IsPlaying(source));
}

TEST_F(NullDeviceTest, ShotsOverlapAndEndOnTheirOwn) {
    device.PlayOneShot(source, second, 1.0f);
    device.Update(0.3f);
    device.PlayOneShot(source, half, 1.0f);
    EXPECT_EQ(device.ShotCount(source), 2u);
    device.Update(0.6f);  // the half-second shot ended at 0.8
    EXPECT_EQ(device.ShotCount(source), 1u);
    EXPECT_TRUE(device.IsPlaying(source));
    EXPECT_FLOAT_EQ(device.Time(source), 0.0f);  // shots are not the main clip
    // The first shot has now run 1.1 s, past its length of one second.
    device.Update(0.2f);
    EXPECT_FALSE(device.IsPlaying(source));
}

TEST_F(NullDeviceTest, PitchChangeMovesTheEndOfShotsStillSounding) {
    device.SetPitch(source, 1.5f);
    device.PlayOneShot(source, second, 1.0f);
    device.Update(0.4f);  // 0.6 s of the clip played
    device.SetPitch(source, 1.0f);
    device.Update(0.3f);  // 0.9 at the new pitch; at the old one it would have ended
    EXPECT_TRUE(device.IsPlaying(source));
    device.SetPitch(source, 2.0f);
    // A tenth of a second of the clip is left, which takes 0.05 s at double pitch, so 0.06 is just
    // enough.
    device.Update(0.06f);
    EXPECT_FALSE(device.IsPlaying(source));
}

TEST_F(NullDeviceTest, StopEndsTheMainClipAndEveryShot) {
    device.SetClip(source, second);
    // A looping clip does not end by itself, so Stop is what ends it here.
    device.SetLoop(source, true);
    device.Play(source);
    device.PlayOneShot(source, half, 1.0f);
    device.PlayOneShot(source, half, 1.0f);
    device.Update(0.2f);
    device.Stop(source);
    EXPECT_FALSE(device.IsPlaying(source));
    EXPECT_EQ(device.ShotCount(source), 0u);
    EXPECT_FLOAT_EQ(device.Time(source), 0.0f);
}

TEST_F(NullDeviceTest, LoopWrapsUntilSwitchedOff) {
    device.SetClip(source, second);
    device.SetLoop(source, true);
    device.Play(source);
    for (int i = 0; i < 10; ++i)
        device.Update(0.25f);
    EXPECT_TRUE(device.IsPlaying(source));
    // Ten updates of 0.25 s make 2.5 s: two full passes and half of the third.
    EXPECT_NEAR(device.Time(source), 0.5f, 1e-4f);

    device.SetLoop(source, false);
    // The pass under way is still played out: 0.5 + 0.4 = 0.9 is within the clip, and the next 0.2
    // s ends it.
    device.Update(0.4f);
    EXPECT_TRUE(device.IsPlaying(source));
    device.Update(0.2f);
    EXPECT_FALSE(device.IsPlaying(source));
}

TEST_F(NullDeviceTest, MutedSourceGoesOnPlayingSilently) {
    device.SetClip(source, second);
    device.SetMute(source, true);
    device.Play(source);
    device.Update(0.5f);
    EXPECT_TRUE(device.IsPlaying(source));
    device.SetMute(source, false);
    EXPECT_NEAR(device.Time(source), 0.5f, 1e-4f);  // unmuting continues in place
    ASSERT_EQ(device.PlayLog().size(), 1u);
    // The record keeps the state at the start, although the source has been unmuted since.
    EXPECT_TRUE(device.PlayLog()[0].muted);
}

TEST_F(NullDeviceTest, NewClipStopsTheMainClipButNotTheShots) {
    device.SetClip(source, second);
    device.Play(source);
    device.PlayOneShot(source, half, 1.0f);
    device.Update(0.1f);
    // Setting a clip does not start it. After this the old shot, with 0.4 s left, is all that
    // sounds, so the source is silent once that ends.
    device.SetClip(source, half);
    EXPECT_FLOAT_EQ(device.Time(source), 0.0f);
    EXPECT_EQ(device.ShotCount(source), 1u);
    device.Update(0.5f);
    EXPECT_FALSE(device.IsPlaying(source));
}

TEST_F(NullDeviceTest, PlayLogSaysWhatStartedWhereAndHow) {
    AudioSourceId music = device.CreateSource("music");
    device.SetClip(music, second);
    device.SetVolume(music, 0.8f);
    device.Play(music);
    device.Update(0.25f);
    device.SetVolume(source, 0.5f);
    device.SetPitch(source, 1.25f);
    device.PlayOneShot(source, half, 0.6f);

    // Read after both starts, so that it shows them in the order they happened.
    const auto& log = device.PlayLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].clip, "Audio/second");
    EXPECT_EQ(log[0].sourceName, "music");
    EXPECT_EQ(log[0].source, music);
    EXPECT_FLOAT_EQ(log[0].volume, 0.8f);
    EXPECT_FALSE(log[0].oneShot);
    EXPECT_DOUBLE_EQ(log[0].time, 0.0);

    EXPECT_EQ(log[1].clip, "Audio/half");
    EXPECT_EQ(log[1].sourceName, "effects");
    // The source's volume times the shot's: 0.5 * 0.6 = 0.3.
    EXPECT_FLOAT_EQ(log[1].volume, 0.3f);
    EXPECT_FLOAT_EQ(log[1].pitch, 1.25f);
    EXPECT_TRUE(log[1].oneShot);
    // The time in the log is the device's own clock, moved on by Update, not the position in the
    // clip.
    EXPECT_NEAR(log[1].time, 0.25, 1e-6);
}

TEST(NullAudioDevice, PlayLogKeepsOnlyTheLatestRecords) {
    // The argument is the number of records kept; the third start pushes out the first, and the
    // rest stay oldest first.
    NullAudioDevice device(2);
    AudioSourceId source = device.CreateSource("effects");
    for (const char* path : {"a", "b", "c"}) {
        auto clip = SilentClip(path, 0.1f);
        device.PlayOneShot(source, clip, 1.0f);
    }
    ASSERT_EQ(device.PlayLog().size(), 2u);
    EXPECT_EQ(device.PlayLog()[0].clip, "b");
    EXPECT_EQ(device.PlayLog()[1].clip, "c");
}

TEST_F(NullDeviceTest, StaleIdsTouchNothing) {
    device.DestroySource(source);
    // The new source has the same index but another generation, which is how the device tells the
    // old id from this one.
    AudioSourceId reused = device.CreateSource("voiceover");  // takes the freed slot
    device.SetClip(reused, second);
    // Same slot and generation as `reused`, but made by another device.
    NullAudioDevice other;
    // Creating and destroying one source first brings this device's slot to the generation that
    // `reused` has.
    other.DestroySource(other.CreateSource("elsewhere"));
    AudioSourceId foreign = other.CreateSource("elsewhere");
    // With index and generation equal, the foreign id can be refused only by something that tells
    // the devices apart. These checks make sure the test really reaches that case.
    ASSERT_EQ(foreign.index, reused.index);
    ASSERT_EQ(foreign.generation, reused.generation);

    // A destroyed source, an id that was never given out, and one from another device.
    for (AudioSourceId stale : {source, AudioSourceId{}, foreign}) {
        EXPECT_FALSE(device.IsValid(stale));
        device.SetClip(stale, half);
        device.Play(stale);
        device.PlayOneShot(stale, half, 1.0f);
        device.SetVolume(stale, 0.0f);
        device.SetPitch(stale, 3.0f);
        device.Pause(stale);
        device.DestroySource(stale);
        EXPECT_FALSE(device.IsPlaying(stale));
        EXPECT_EQ(device.Clip(stale), nullptr);
    }
    // The live source in the same slot still has its own clip and the default volume and pitch, so
    // none of the calls above reached it.
    EXPECT_TRUE(device.IsValid(reused));
    EXPECT_EQ(device.Clip(reused), second);
    EXPECT_FLOAT_EQ(device.Volume(reused), 1.0f);
    EXPECT_FLOAT_EQ(device.Pitch(reused), 1.0f);
    EXPECT_TRUE(device.PlayLog().empty());
}

TEST(AudioDeviceCurrent, FallsBackToTheWorldsOwnNullDeviceWhenTheSetOneDies) {
    World world;
    AudioDevice& builtIn = AudioDevice::Current();
    EXPECT_NE(dynamic_cast<NullAudioDevice*>(&builtIn), nullptr);
    EXPECT_EQ(&AudioDevice::Of(world), &builtIn);
    {
        // Goes out of scope while it is still the current device, so its end has to bring back the
        // world's own.
        NullAudioDevice mine;
        AudioDevice::SetCurrent(&mine);
        EXPECT_EQ(&AudioDevice::Current(), &mine);
    }
    EXPECT_EQ(&AudioDevice::Current(), &builtIn);
}

TEST(AudioDeviceCurrent, SettingOneWithoutAWorldSaysSo) {
    NullAudioDevice mine;
    // The captured text can be fetched once, as fetching it also ends the capture.
    testing::internal::CaptureStderr();  // with no world, lines go to stderr
    AudioDevice::SetCurrent(&mine);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no world exists"), std::string::npos);
    // The call is refused, not kept for later: the current device is still a different one.
    EXPECT_NE(&AudioDevice::Current(), &mine);
}

}  // namespace
}  // namespace tamsolo

/*
 * Runs a SoundManager in a stepped world on a null audio device and checks its effects, voice and
 * music channels. Boot builds the app object and takes the first step; the tests then move time on
 * and read the sources' state or the device's play log. They cover the saved sound switches, the
 * lowering of the effects under a voice-over, and the voice queue, where a line can wait, cut off
 * the one speaking, or leave with the object that owns it.
 */
#include "audio/sound_manager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "audio/register_types.h"
#include "core/toolbox.h"
#include "persistence/db.h"
#include "persistence/register_types.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_device.h"
#include "platform/audio/register_audio_types.h"
#include "platform/engine/headless_host.h"
#include "platform/services/data_folder.h"

namespace tamsolo {
namespace {

/// The app object as the boot scene builds it, on a null audio device: effects on the manager's own
/// object, voice-overs and music on children.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAudioTypes();
        RegisterSoundTypes();
        RegisterPersistenceTypes();
        RegisterType<Toolbox>("Toolbox");
        dir =
            std::filesystem::temp_directory_path() /
            ("tamsolo-sound-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // An interrupted run may have left a saved record here, and its settings would carry over
        // into this test.
        std::filesystem::remove_all(dir);
        HeadlessHost::Options options;
        // Ten frames make a second, so the times below stay a little to one side of each clip's
        // end.
        options.frameTime = 0.1f;
        host = std::make_unique<HeadlessHost>(options);
        // The current device belongs to a world, so it is set only after the host has made one.
        AudioDevice::SetCurrent(&device);
        DataFolder::SetOverride(dir);
        AudioSource::InstallPump(host->world());
    }
    void TearDown() override {
        // The world goes first, while the folder and the device it was set up with still exist.
        host.reset();
        std::filesystem::remove_all(dir);
    }

    // Builds the app object; `gameAudio` and `gameMusic` go into the saved record first.
    SoundManager* Boot(bool gameAudio = true, bool gameMusic = true) {
        GameObject* app = host->world().CreateObject("App");
        // Kept inactive while it is put together, so that no component wakes before the sources
        // and clips are wired up.
        app->SetActive(false);
        app->AddComponent<Toolbox>();
        auto* db = app->AddComponent<DB>();
        db->unlockedAtStart = {true, false};
        db->syncSaves = false;
        app->AddComponent<AudioSource>()->playOnAwake = false;
        auto* sound = app->AddComponent<SoundManager>();
        GameObject* voice = host->world().CreateObject("Voice", app);
        GameObject* music = host->world().CreateObject("Music", app);
        sound->voiceoverAudio = voice->AddComponent<AudioSource>();
        sound->bgMusicSource = music->AddComponent<AudioSource>();
        sound->voiceoverAudio->playOnAwake = false;
        sound->bgMusicSource->playOnAwake = false;
        sound->menuBG = AudioClip::Tone(220, 30, 0.2f);
        sound->introCallout = AudioClip::Tone(330, 1, 0.2f);
        // The play log names clips by resource path, so the greeting needs one for Said to find
        // it.
        sound->introCallout->SetResourcePath("Greeting");
        sound->buttonPressYes = AudioClip::Tone(880, 0.5f, 0.2f);
        app->SetActive(true);
        // Belongs between the activation and the first step, because Start reads both switches in
        // that step.
        db->prefs.GameAudio() = gameAudio;
        db->prefs.GameMusic() = gameMusic;
        host->Step();  // Start: switches, music, call-out
        return sound;
    }

    std::filesystem::path dir;
    // Declared before `host` and so destroyed after it, since the world is given a pointer to this
    // device.
    NullAudioDevice device;
    std::unique_ptr<HeadlessHost> host;
};

TEST_F(SoundManagerTest, FirstRunStartsTheMusicLoopAndSaysTheGreeting) {
    SoundManager* sound = Boot();
    EXPECT_TRUE(sound->bgMusicSource->isPlaying());
    EXPECT_TRUE(sound->bgMusicSource->loop());
    EXPECT_EQ(sound->bgMusicSource->clip(), sound->menuBG);
    // The greeting is a spoken line: on the voice channel, not over the effects.
    EXPECT_EQ(sound->voiceoverAudio->clip(), sound->introCallout);
    EXPECT_TRUE(sound->voiceoverAudio->isPlaying());
    EXPECT_FALSE(sound->audioo->isPlaying());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
}

TEST_F(SoundManagerTest, AllSoundOffKeepsTheMusicRunningSilentlyAndIgnoresTheMusicSwitch) {
    SoundManager* sound = Boot(/*gameAudio=*/false);
    EXPECT_TRUE(sound->isMute);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0);
    EXPECT_TRUE(sound->bgMusicSource->isPlaying());
    // Has no effect while all sound is off. The same call after UnMute does stop the music.
    sound->BG_Sound_Status(false);
    EXPECT_TRUE(sound->bgMusicSource->isPlaying());
    sound->UnMute();
    EXPECT_TRUE(Toolbox::DB()->prefs.GameAudio());
    sound->BG_Sound_Status(false);
    EXPECT_FALSE(sound->bgMusicSource->isPlaying());
}

TEST_F(SoundManagerTest, MusicOffMutesOnlyTheMusicAndResumesInPlace) {
    SoundManager* sound = Boot(true, /*gameMusic=*/false);
    EXPECT_TRUE(sound->bgMusicSource->mute());
    EXPECT_FALSE(sound->audioo->mute());
    host->Step(20);
    // Twenty steps of 0.1 s are about 2 s of music. A muted source keeps its place moving, which
    // is why unmuting needs no restart.
    float before = sound->bgMusicSource->time();
    EXPECT_GT(before, 1.5f);
    Toolbox::DB()->prefs.GameMusic() = true;
    sound->UpdateMusicStatus();
    EXPECT_FALSE(sound->bgMusicSource->mute());
    EXPECT_GE(sound->bgMusicSource->time(), before);
}

TEST_F(SoundManagerTest, AVoiceOverDucksTheEffectsForItsLength) {
    SoundManager* sound = Boot();
    host->Advance(1.1f);  // past the greeting
    // Neither full volume nor the ducked 0.3, so the last check shows that the earlier volume
    // comes back and not a fixed one.
    sound->audioo->SetVolume(0.8f);
    sound->PlayVoiceover(AudioClip::Tone(440, 3, 0.2f));
    EXPECT_FLOAT_EQ(sound->audioo->volume(), 0.3f);
    EXPECT_FLOAT_EQ(sound->bgMusicSource->volume(), 1.0f);
    // The clip lasts 3 s: at 2.9 s it still speaks, and 0.2 s later it has ended.
    host->Advance(2.9f);
    EXPECT_FLOAT_EQ(sound->audioo->volume(), 0.3f);
    host->Advance(0.2f);
    EXPECT_FLOAT_EQ(sound->audioo->volume(), 0.8f);
}

TEST_F(SoundManagerTest, OverlappingVoiceOversCutTheFirstAndRestoreTheEffectsWhenTheLastEnds) {
    SoundManager* sound = Boot();
    host->Advance(1.1f);  // past the greeting
    sound->audioo->SetVolume(0.8f);
    auto first = AudioClip::Tone(440, 3, 0.2f);
    auto second = AudioClip::Tone(550, 3, 0.2f);
    sound->PlayVoiceover(first);
    host->Advance(1.0f);
    sound->PlayVoiceover(second);
    EXPECT_EQ(sound->voiceoverAudio->clip(), second);
    // The first line would run from 0 to 3 s and the second runs from 1 to 4 s. This stops at 3.2
    // s, the next advance at 4.2 s. The volume restored must be the 0.8 from before both lines,
    // not the 0.3 in force when the second began.
    host->Advance(2.2f);  // the first's ducking has ended, the second's has not
    EXPECT_FLOAT_EQ(sound->audioo->volume(), 0.3f);
    host->Advance(1.0f);
    EXPECT_FLOAT_EQ(sound->audioo->volume(), 0.8f);
}

// Changes the clip it is given and returns the same pointer, so the result can be compared with a
// source's clip().
std::shared_ptr<AudioClip> Named(std::shared_ptr<AudioClip> clip, std::string name) {
    clip->SetResourcePath(std::move(name));
    return clip;
}

// The voice channel's lines, in the order they started.
std::vector<std::shared_ptr<AudioClip>> Said(std::initializer_list<std::shared_ptr<AudioClip>> among,
                                             const NullAudioDevice& device) {
    std::vector<std::shared_ptr<AudioClip>> said;
    // One-shot plays and clips outside `among`, such as the menu music, are left out. Matching is
    // by path, so the clips in `among` need distinct paths: two with the same one would both be
    // added for a single record.
    for (const auto& record : device.PlayLog()) {
        for (const auto& clip : among) {
            if (!record.oneShot && record.clip == clip->ResourcePath()) said.push_back(clip);
        }
    }
    return said;
}

TEST_F(SoundManagerTest, AQueuedLineWaitsForTheOneSpeakingAndACutOffStillCuts) {
    SoundManager* sound = Boot();
    auto title = Named(AudioClip::Tone(440, 2, 0.2f), "Title");
    auto gate = Named(AudioClip::Tone(550, 1, 0.2f), "Gate");
    auto tap = Named(AudioClip::Tone(660, 1, 0.2f), "Tap");
    sound->QueueVoiceover(title);
    sound->QueueVoiceover(gate);
    EXPECT_EQ(sound->voiceoverAudio->clip(), sound->introCallout);  // the greeting goes on
    EXPECT_EQ(sound->QueuedVoiceovers(), 2u);
    host->Advance(1.05f);
    EXPECT_EQ(sound->voiceoverAudio->clip(), title);
    sound->PlayVoiceover(tap);  // an answer to a touch cuts the title off; the gate's line still waits
    EXPECT_EQ(sound->voiceoverAudio->clip(), tap);
    // The title lasts 2 s, so the gate's line can be on by now only because the tap ended the
    // title instead of waiting behind it.
    host->Advance(1.05f);
    EXPECT_EQ(sound->voiceoverAudio->clip(), gate);
    host->Advance(1.05f);
    EXPECT_FALSE(sound->IsSpeaking());
    EXPECT_EQ(Said({sound->introCallout, title, tap, gate}, device),
              (std::vector<std::shared_ptr<AudioClip>>{sound->introCallout, title, tap, gate}));
}

TEST_F(SoundManagerTest, AClosedScreensLineIsDroppedAndAScreenKeepsOnlyItsLatestWaitingLine) {
    SoundManager* sound = Boot();
    GameObject* closed = host->world().CreateObject("Closed");
    GameObject* book = host->world().CreateObject("Book");
    auto popupLine = Named(AudioClip::Tone(440, 1, 0.2f), "Popup");
    auto page1 = Named(AudioClip::Tone(550, 1, 0.2f), "Page1");
    auto page2 = Named(AudioClip::Tone(660, 1, 0.2f), "Page2");
    sound->QueueVoiceover(popupLine, closed);
    sound->QueueVoiceover(page1, book);
    sound->QueueVoiceover(page2, book);
    Destroy(closed);
    // Covers the greeting's 1 s and one more line of 1 s. The popup's line or page1, had either
    // been kept, would have started ahead of page2 and shown up in the log.
    host->Advance(2.2f);
    EXPECT_EQ(Said({popupLine, page1, page2}, device), std::vector<std::shared_ptr<AudioClip>>{page2});
    auto tap = Named(AudioClip::Tone(770, 1, 0.2f), "Tap");
    sound->PlayVoiceover(tap);
    sound->QueueVoiceover(page1, book);
    sound->StopVoiceover();  // silence: nothing waiting speaks later
    host->Advance(1.2f);
    EXPECT_EQ(Said({popupLine, page1, page2}, device), std::vector<std::shared_ptr<AudioClip>>{page2});
    // A screen that closes while its line speaks stops it; the next line starts at once.
    sound->QueueVoiceover(page1, book);
    // Queued without an owner, so destroying the book does not drop it.
    sound->QueueVoiceover(popupLine);
    Destroy(book);
    // One frame is 0.1 s of a line that lasts 1 s, so page1 cannot have ended by itself.
    host->Step();
    EXPECT_EQ(sound->voiceoverAudio->clip(), popupLine);
}

TEST_F(SoundManagerTest, LinesWaitWhileTheScreenIsCoveredAndTheLatestCutOffWins) {
    SoundManager* sound = Boot();
    sound->StopVoiceover();
    bool covered = true;
    sound->HoldVoicesWhile([&covered] { return covered; });
    auto title = Named(AudioClip::Tone(440, 1, 0.2f), "Title");
    auto first = Named(AudioClip::Tone(550, 1, 0.2f), "First");
    auto second = Named(AudioClip::Tone(660, 1, 0.2f), "Second");
    sound->QueueVoiceover(title);
    // While voices are held, a cut-off line waits ahead of the queue and a newer one replaces it.
    // So `first` is never heard, and `second` comes before the title although it was asked for
    // later.
    sound->PlayVoiceover(first);
    sound->PlayVoiceover(second);
    host->Advance(2.0f);
    EXPECT_FALSE(sound->voiceoverAudio->isPlaying());
    covered = false;
    host->Advance(2.2f);
    EXPECT_EQ(Said({title, first, second}, device), (std::vector<std::shared_ptr<AudioClip>>{second, title}));
}

TEST_F(SoundManagerTest, APlainPressResetsThePitchOfEffectsStillSounding) {
    SoundManager* sound = Boot();
    auto longEffect = AudioClip::Tone(300, 2, 0.2f);
    // True asks for a varied pitch, from 1 to 1.5. The pitch belongs to the source that all
    // effects share, so the plain press below also changes the long effect still sounding.
    sound->PlaySound(longEffect, true);
    float raised = sound->audioo->pitch();
    EXPECT_GE(raised, 1.0f);
    EXPECT_LE(raised, 1.5f);
    sound->PlaySound(sound->buttonPressYes);
    EXPECT_FLOAT_EQ(sound->audioo->pitch(), 1.0f);
    EXPECT_TRUE(sound->audioo->isPlaying());
    sound->PlaySound(nullptr, true);  // no clip: the pitch still changes, nothing plays
    EXPECT_GE(sound->audioo->pitch(), 1.0f);
}

}  // namespace
}  // namespace tamsolo

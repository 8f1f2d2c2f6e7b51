#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"

namespace tamsolo {

class AudioSource;
class DB;

/// Plays everything the app makes audible on three channels — effects, voice-overs and looping music —
/// applies the record's sound and music switches, and lowers the effects while a voice-over speaks.
/// One voice at a time: `PlayVoiceover` cuts off the line speaking now (an answer to the child's touch),
/// `QueueVoiceover` waits its turn (a screen's own line), and lines wait while a hold covers the screen.
class SoundManager : public Component {
public:
    static void describe(Type<SoundManager>& t);

    using Clip = std::shared_ptr<AudioClip>;

    Ref<AudioSource> audioo;  ///< effects channel: the source on the manager's own object
    Ref<AudioSource> voiceoverAudio;
    Ref<AudioSource> bgMusicSource;
    bool isMute = false;
    /// The record whose sound and music switches apply; the registry hands over the app object's DB.
    Ref<DB> record;

    Clip menuBG, introCallout, buttonPressYes, buttonPressNo, ding, popup, color, pick, back, collectable;
    std::vector<Clip> genericSuccessSounds;
    std::vector<Clip> genericFailSounds;
    std::vector<Clip> genericRewardSoundEffects;

    void Start() override;
    void Update() override;

    void PlaySound(Clip _clip);
    void PlaySound(Clip _clip, bool _newPitch);
    void PlayVoiceover(Clip _clip);
    /// Says `_clip` once the line speaking now and the lines waiting before it are over. A line whose
    /// `owner` is gone or hidden by its turn is dropped, so a closed screen says nothing; a newer line of
    /// the same owner takes the place of one still waiting.
    void QueueVoiceover(Clip _clip, GameObject* owner = nullptr);
    /// Holds every line (queued or cutting off) while `covered` returns true, e.g. while a full-screen ad
    /// is up; the hold ends the first frame it returns false.
    void HoldVoicesWhile(std::function<bool()> covered);
    /// A line on the voice-over channel, or one waiting.
    bool IsSpeaking() const;
    size_t QueuedVoiceovers() const { return queue_.size(); }
    /// Stops the line speaking now and drops the waiting ones.
    void StopVoiceover();
    void Stop_PlayingSound();
    void Play_MenuBGSound();
    void PlayBGSound(Clip _clip);
    void BG_Sound_Status(bool status);
    void Pause_All();
    void UnPause_All();
    void Pause_Sound();
    void Mute();
    void UnMute();
    void UpdateMusicStatus();
    Clip Get_RandomSuccessSound();
    Clip Get_RandomFailSound();
    Clip Get_RandomRewardSound();

    /// The effects channel's own volume, which ducking lowers and restores.
    float EffectsVolumeBeforeDucking() const { return volumeBeforeDuck_; }
    bool IsDucking() const { return activeDucks_ > 0; }

private:
    struct QueuedLine {
        Clip clip;
        Ref<GameObject> owner;
        bool hasOwner = false;
        bool cutsOff = false;  // from PlayVoiceover while held: the latest such line wins
    };
    bool Held();
    void Speak(Clip clip);
    void SpeakNextInLine();

    Routine ReduceSoundsVolume(float time);
    void PlayClipBound(Clip clip) { PlaySound(std::move(clip)); }

    std::deque<QueuedLine> queue_;
    Ref<GameObject> speakingOwner_;  // the screen whose line speaks now, when it has one
    bool speakingHasOwner_ = false;
    std::vector<std::function<bool()>> holds_;
    int activeDucks_ = 0;
    float volumeBeforeDuck_ = 1;
};

}  // namespace tamsolo

#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"

namespace tamsolo {

class AudioSource;
class DB;

/// Plays everything the app makes audible on three channels — effects, voice-overs and looping music —
/// applies the record's sound and music switches, and lowers the effects while a voice-over speaks.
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

    void PlaySound(Clip _clip);
    void PlaySound(Clip _clip, bool _newPitch);
    void PlayVoiceover(Clip _clip);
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
    Routine ReduceSoundsVolume(float time);
    void PlayClipBound(Clip clip) { PlaySound(std::move(clip)); }

    int activeDucks_ = 0;
    float volumeBeforeDuck_ = 1;
};

}  // namespace tamsolo

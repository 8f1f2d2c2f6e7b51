#include "audio/sound_manager.h"

#include "persistence/db.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"

namespace tamsolo {

void SoundManager::describe(Type<SoundManager>& t) {
    t.field("voiceoverAudio", &SoundManager::voiceoverAudio)
        .field("bgMusicSource", &SoundManager::bgMusicSource)
        .field("menuBG", &SoundManager::menuBG)
        .field("introCallout", &SoundManager::introCallout)
        .field("buttonPressYes", &SoundManager::buttonPressYes)
        .field("buttonPressNo", &SoundManager::buttonPressNo)
        .field("ding", &SoundManager::ding)
        .field("popup", &SoundManager::popup)
        .field("color", &SoundManager::color)
        .field("pick", &SoundManager::pick)
        .field("back", &SoundManager::back)
        .field("collectable", &SoundManager::collectable)
        .field("genericSuccessSounds", &SoundManager::genericSuccessSounds)
        .field("genericFailSounds", &SoundManager::genericFailSounds)
        .field("genericRewardSoundEffects", &SoundManager::genericRewardSoundEffects)
        .method<&SoundManager::PlayClipBound>("PlaySound")
        .method<&SoundManager::PlayVoiceover>("PlayVoiceover")
        .method<&SoundManager::StopVoiceover>("StopVoiceover")
        .method<&SoundManager::Stop_PlayingSound>("Stop_PlayingSound")
        .method<&SoundManager::Play_MenuBGSound>("Play_MenuBGSound")
        .method<&SoundManager::BG_Sound_Status>("BG_Sound_Status")
        .method<&SoundManager::Pause_All>("Pause_All")
        .method<&SoundManager::UnPause_All>("UnPause_All")
        .method<&SoundManager::Pause_Sound>("Pause_Sound")
        .method<&SoundManager::Mute>("Mute")
        .method<&SoundManager::UnMute>("UnMute")
        .method<&SoundManager::UpdateMusicStatus>("UpdateMusicStatus");
}

void SoundManager::Start() {
    audioo = GetComponent<AudioSource>();
    DB* db = record.get();
    if (!db || db->prefs.GameAudio())
        UnMute();
    else
        Mute();
    Play_MenuBGSound();
    UpdateMusicStatus();
    PlaySound(introCallout);
}

void SoundManager::PlaySound(Clip _clip) {
    AudioSource* effects = audioo.get();
    if (!effects) return;
    effects->SetPitch(1.0f);
    if (_clip) effects->PlayOneShot(std::move(_clip));
}

void SoundManager::PlaySound(Clip _clip, bool) {
    AudioSource* effects = audioo.get();
    if (!effects) return;
    effects->SetPitch(Random::Range(1.0f, 1.5f));
    if (_clip) effects->PlayOneShot(std::move(_clip));
}

void SoundManager::PlayVoiceover(Clip _clip) {
    AudioSource* voice = voiceoverAudio.get();
    if (!voice || !_clip) return;
    voice->Stop();
    float length = _clip->length();
    voice->SetClip(std::move(_clip));
    voice->SetLoop(false);
    voice->Play();
    StartCoroutine(ReduceSoundsVolume(length));
}

Routine SoundManager::ReduceSoundsVolume(float time) {
    AudioSource* effects = audioo.get();
    if (!effects) co_return;
    // Overlapping voice-overs share one ducking: the volume from before the first is what the last
    // restores, so the effects never stay lowered.
    if (activeDucks_++ == 0) volumeBeforeDuck_ = effects->volume();
    effects->SetVolume(0.3f);
    co_await WaitForSeconds{time};
    if (--activeDucks_ == 0) {
        if (AudioSource* still = audioo.get()) still->SetVolume(volumeBeforeDuck_);
    }
}

void SoundManager::StopVoiceover() {
    if (AudioSource* voice = voiceoverAudio.get()) voice->Stop();
}

void SoundManager::Stop_PlayingSound() {
    if (AudioSource* effects = audioo.get()) effects->Stop();
}

void SoundManager::Play_MenuBGSound() {
    PlayBGSound(menuBG);
}

void SoundManager::PlayBGSound(Clip _clip) {
    AudioSource* music = bgMusicSource.get();
    if (!music) return;
    music->SetClip(std::move(_clip));
    music->SetLoop(true);
    music->Play();
}

void SoundManager::BG_Sound_Status(bool status) {
    if (isMute) return;
    AudioSource* music = bgMusicSource.get();
    if (!music) return;
    if (status)
        music->Play();
    else
        music->Stop();
}

void SoundManager::Pause_All() {
    if (AudioSource* effects = audioo.get()) effects->Pause();
    if (AudioSource* music = bgMusicSource.get()) music->Pause();
}

void SoundManager::UnPause_All() {
    if (AudioSource* effects = audioo.get()) effects->UnPause();
    if (AudioSource* music = bgMusicSource.get()) music->UnPause();
}

void SoundManager::Pause_Sound() {
    if (AudioSource* effects = audioo.get()) effects->Pause();
}

void SoundManager::Mute() {
    isMute = true;
    AudioListener::SetVolume(0);
    if (DB* db = record.get()) db->prefs.GameAudio() = false;
}

void SoundManager::UnMute() {
    isMute = false;
    AudioListener::SetVolume(1);
    if (DB* db = record.get()) db->prefs.GameAudio() = true;
}

void SoundManager::UpdateMusicStatus() {
    AudioSource* music = bgMusicSource.get();
    DB* db = record.get();
    if (music && db) music->SetMute(!db->prefs.GameMusic());
}

namespace {
SoundManager::Clip Pick(const std::vector<SoundManager::Clip>& clips) {
    if (clips.empty()) return nullptr;
    return clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))];
}
}  // namespace

SoundManager::Clip SoundManager::Get_RandomSuccessSound() {
    return Pick(genericSuccessSounds);
}
SoundManager::Clip SoundManager::Get_RandomFailSound() {
    return Pick(genericFailSounds);
}
SoundManager::Clip SoundManager::Get_RandomRewardSound() {
    return Pick(genericRewardSoundEffects);
}

}  // namespace tamsolo

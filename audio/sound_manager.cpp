/*
 * Drives three audio sources and decides which spoken line is heard when. Lines come in through
 * PlayVoiceover or QueueVoiceover; Update runs SpeakNextInLine, which stops a line whose screen is
 * gone and starts the next one once no hold is left. Both routes end in Speak, which also starts
 * the coroutine that lowers the effects source. Sources may be absent, so methods check for null
 * before use, and the stored settings are touched only when record is set.
 */
#include "audio/sound_manager.h"

#include "persistence/db.h"
#include "persistence/progress.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/reflection.h"

namespace tamsolo {

// PlaySound is overloaded, and a method pointer given as a template argument must name one
// function, so the one-argument wrapper is bound under that name.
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
    if (!record || Progress::Current().record().GameAudio())
        UnMute();
    else
        Mute();
    Play_MenuBGSound();
    UpdateMusicStatus();
    // The greeting is a spoken line: it goes on the voice channel, so the first screen's line follows it.
    QueueVoiceover(introCallout);
}

void SoundManager::Update() {
    SpeakNextInLine();
}

// Resets the pitch because the other overload leaves its random one on the shared source.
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
    if (!voiceoverAudio || !_clip) return;
    // Under a hold the line goes to the front and replaces an earlier cutting one, so the queue
    // has at most one such line and it is always first.
    if (Held()) {
        std::erase_if(queue_, [](const QueuedLine& line) { return line.cutsOff; });
        queue_.push_front(QueuedLine{std::move(_clip), {}, false, true});
        return;
    }
    Speak(std::move(_clip));
}

void SoundManager::QueueVoiceover(Clip _clip, GameObject* owner) {
    if (!voiceoverAudio || !_clip) return;
    // A screen has one line waiting at most, its latest: paging fast says the last page's title once.
    if (owner)
        std::erase_if(queue_,
                      [owner](const QueuedLine& line) { return line.hasOwner && line.owner.get() == owner; });
    // hasOwner is kept apart from the reference, since a destroyed owner and no owner would both
    // read as null.
    queue_.push_back(QueuedLine{std::move(_clip), Ref<GameObject>(owner), owner != nullptr, false});
    SpeakNextInLine();
}

void SoundManager::HoldVoicesWhile(std::function<bool()> covered) {
    if (covered) holds_.push_back(std::move(covered));
}

// Asking also prunes: each predicate runs on every call, and one that returns false is dropped for
// good, even if it would later be true again.
bool SoundManager::Held() {
    std::erase_if(holds_, [](const std::function<bool()>& covered) { return !covered(); });
    return !holds_.empty();
}

bool SoundManager::IsSpeaking() const {
    AudioSource* voice = voiceoverAudio.get();
    return !queue_.empty() || (voice && voice->isPlaying());
}

namespace {
bool Gone(bool hasOwner, const Ref<GameObject>& owner) {
    GameObject* o = owner.get();
    return hasOwner && (!o || o->IsDestroyPending() || !o->activeInHierarchy());
}
}  // namespace

void SoundManager::SpeakNextInLine() {
    AudioSource* voice = voiceoverAudio.get();
    if (!voice) return;
    // A screen that has closed stops talking.
    if (Gone(speakingHasOwner_, speakingOwner_) && voice->isPlaying()) {
        voice->Stop();
        speakingHasOwner_ = false;
    }
    if (queue_.empty() || Held()) return;
    while (!queue_.empty()) {
        QueuedLine& next = queue_.front();
        // A cutting line goes ahead over the one speaking; an ordinary line waits for silence.
        if (!next.cutsOff && voice->isPlaying()) return;
        // Moved out before the pop, which leaves the reference next dangling.
        QueuedLine line = std::move(next);
        queue_.pop_front();
        // A dropped line lets the loop try the following one in the same frame: with A gone and B
        // live, B speaks at once.
        if (!Gone(line.hasOwner, line.owner)) {
            Speak(std::move(line.clip));
            // Set after Speak, because Speak clears the owner flag.
            speakingOwner_ = line.owner;
            speakingHasOwner_ = line.hasOwner;
            return;
        }
    }
}

void SoundManager::Speak(Clip clip) {
    AudioSource* voice = voiceoverAudio.get();
    if (!voice) return;
    speakingHasOwner_ = false;
    voice->Stop();
    float length = clip->length();
    voice->SetClip(std::move(clip));
    voice->SetLoop(false);
    voice->Play();
    StartCoroutine(ReduceSoundsVolume(length));
}

// Each spoken line adds one duck that lasts its clip's full length, even when the line is cut off.
// With effects at 0.8, a 4 s line cut at 1 s by a 2 s line takes the count to 1, then 2; at 3 s it
// falls to 1, and at 4 s to 0, which restores 0.8.
Routine SoundManager::ReduceSoundsVolume(float time) {
    AudioSource* effects = audioo.get();
    if (!effects) co_return;
    // Overlapping voice-overs share one ducking: the volume from before the first is what the last
    // restores, so the effects never stay lowered.
    if (activeDucks_++ == 0) volumeBeforeDuck_ = effects->volume();
    effects->SetVolume(0.3f);
    co_await WaitForSeconds{time};
    if (--activeDucks_ == 0) {
        // Fetched again, since the source may have gone during the wait.
        if (AudioSource* still = audioo.get()) still->SetVolume(volumeBeforeDuck_);
    }
}

void SoundManager::StopVoiceover() {
    // Were the queue kept, a later Update would find silence and speak its next line.
    queue_.clear();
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
    // While muted the request is dropped, not kept for UnMute.
    if (isMute) return;
    AudioSource* music = bgMusicSource.get();
    if (!music) return;
    if (status)
        music->Play();
    else
        music->Stop();
}

// The voice channel isn't paused here, so a line under way goes on.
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

// Works on the listener's volume, so the sources keep their own state and the voice queue keeps
// moving while silent.
void SoundManager::Mute() {
    isMute = true;
    AudioListener::SetVolume(0);
    if (record) Progress::Current().SetSound(false);
}

void SoundManager::UnMute() {
    isMute = false;
    AudioListener::SetVolume(1);
    if (record) Progress::Current().SetSound(true);
}

void SoundManager::UpdateMusicStatus() {
    AudioSource* music = bgMusicSource.get();
    // Mutes the music source without stopping it, so turning the switch back on needs no new Play.
    if (music && record) music->SetMute(!Progress::Current().record().GameMusic());
}

namespace {
// Gives null for an empty list, which PlaySound and PlayVoiceover skip. Relies on the integer
// Range leaving out its upper bound: three clips give Range(0, 3), so indices 0 to 2.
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

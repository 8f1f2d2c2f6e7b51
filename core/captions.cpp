/*
 * Polls the voice channel in each late update, looks up the words for its clip and passes them to
 * the label and panel. Awake builds the lookup from clips and texts, so both lists must be filled
 * before it runs and keep their order afterwards.
 */
#include "core/captions.h"

#include "audio/sound_manager.h"
#include "core/toolbox.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/services/key_value_store.h"
#include "platform/ui/text.h"

namespace tamsolo {

bool Captions::On() {
    return KeyValueStore::GetInt(kKey, 0) == 1;
}

void Captions::Set(bool on) {
    KeyValueStore::SetInt(kKey, on ? 1 : 0);
}

void CaptionStrip::describe(Type<CaptionStrip>& t) {
    t.field("panel", &CaptionStrip::panel)
        .field("caption", &CaptionStrip::caption)
        .field("clips", &CaptionStrip::clips)
        .field("texts", &CaptionStrip::texts);
}

void CaptionStrip::Awake() {
    // Stops at the shorter list, so no stored index points past texts. For a duplicate path,
    // emplace keeps the first entry.
    for (size_t i = 0; i < clips.size() && i < texts.size(); ++i)
        index_.emplace(clips[i], i);
}

const std::string& CaptionStrip::WordsOf(const std::string& clip) const {
    // Static because a reference to it is returned; an ordinary local would dangle.
    static const std::string none;
    const auto found = index_.find(clip);
    return found == index_.end() ? none : texts[found->second];
}

void CaptionStrip::LateUpdate() {
    // Left empty when captions are off or nothing plays, which clears a caption still showing.
    std::string words;
    if (Captions::On()) {
        SoundManager* sound = Toolbox::Soundmanager();
        const AudioSource* voice = sound ? sound->voiceoverAudio.get() : nullptr;
        if (voice && voice->isPlaying() && voice->clip()) words = WordsOf(voice->clip()->ResourcePath());
    }
    // Only a change touches the screen, so a still screen stays still.
    if (words == shown_) return;
    shown_ = words;
    if (Text* label = caption.get()) label->SetText(words);
    if (GameObject* p = panel.get()) p->SetActive(!words.empty());
}

}  // namespace tamsolo

#include "core/spoken_text.h"

#include "audio/sound_manager.h"
#include "core/toolbox.h"
#include "platform/engine/reflection.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace tamsolo {

void SpokenText::describe(Type<SpokenText>& t) {
    t.field("clip", &SpokenText::clip);
    t.field("words", &SpokenText::words);
    t.field("sayOnShow", &SpokenText::sayOnShow);
    t.field("button", &SpokenText::button);
    t.field("otherTexts", &SpokenText::otherTexts);
    t.field("otherClips", &SpokenText::otherClips);
}

std::shared_ptr<AudioClip> SpokenText::ClipNow() const {
    const Text* text = GetComponent<Text>();
    if (!text || words.empty() || text->text() == words) return clip;
    for (size_t i = 0; i < otherTexts.size() && i < otherClips.size(); ++i)
        if (otherTexts[i] == text->text()) return otherClips[i];
    return nullptr;
}

void SpokenText::OnEnable() {
    // Shown again later (a page turned back to); the first time waits for Start.
    if (started_) SayOnShow();
}

void SpokenText::SayOnShow() {
    SoundManager* sound = Toolbox::Soundmanager();
    // Its own object owns the line, so each text of a screen waits its turn rather than replacing another.
    if (!sound || !sayOnShow) return;
    if (std::shared_ptr<AudioClip> now = ClipNow()) sound->QueueVoiceover(now, gameObject());
}

void SpokenText::Start() {
    // After the screen's own Start, so its line (a title) comes first and the words follow.
    started_ = true;
    SayOnShow();
    if (Button* b = button.get()) {
        Ref<SpokenText> self(this);
        b->onClick.AddListener([self] {
            if (SpokenText* s = self.get()) s->Say();
        });
    }
}

void SpokenText::OnPointerClick(PointerEventData&) {
    Say();
}

void SpokenText::Say() {
    SoundManager* sound = Toolbox::Soundmanager();
    if (!sound) return;
    if (std::shared_ptr<AudioClip> now = ClipNow()) sound->PlayVoiceover(now);
}

}  // namespace tamsolo

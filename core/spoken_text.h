#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/spoken_name.h"
#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/pointer_handler.h"

namespace tamsolo {

class Button;

/// The voice of a written text, for a child who cannot read: said when its screen shows it (unless the
/// screen's own line says it already) and again when the text, or the button it names, is touched.
class SpokenText : public Component, public PointerHandler, public SpokenName {
public:
    static void describe(Type<SpokenText>& t);

    std::shared_ptr<AudioClip> clip;
    /// The words the clip says, as written.
    std::string words;
    /// False where the screen says the same line itself, so it is not heard twice.
    bool sayOnShow = true;
    /// The button this text is the word of: its press says the word too.
    Ref<Button> button;
    /// The other words the text may show (On, Off) and their clips, in the same order.
    std::vector<std::string> otherTexts;
    std::vector<std::shared_ptr<AudioClip>> otherClips;

    /// The clip of what the text shows now: none once it shows words it has no clip for (a name
    /// filled in from elsewhere), which are better unsaid than said wrong.
    std::shared_ptr<AudioClip> ClipNow() const;

    void OnEnable() override;
    void Start() override;

    unsigned HandledPointerEvents() const override { return kPointerClick; }
    void OnPointerClick(PointerEventData& data) override;
    std::shared_ptr<AudioClip> spokenName() const override { return ClipNow(); }

private:
    void Say();
    void SayOnShow();

    bool started_ = false;
};

}  // namespace tamsolo

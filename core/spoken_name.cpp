#include "core/spoken_name.h"

#include "audio/sound_manager.h"
#include "core/toolbox.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"

namespace tamsolo {

void SpokenName::describe(Type<SpokenName>& t) {
    t.field("clip", &SpokenName::clip);
}

void SpokenName::Set(GameObject& target, std::shared_ptr<AudioClip> clip) {
    SpokenName* name = target.GetComponent<SpokenName>();
    if (!name) {
        if (!clip) return;
        name = target.AddComponent<SpokenName>();
    }
    name->clip = std::move(clip);
}

void SpokenName::Say(GameObject& target) {
    const SpokenName* name = target.GetComponent<SpokenName>();
    SoundManager* sound = Toolbox::Soundmanager();
    // The child moved on: the newest name cuts off the one before.
    if (name && name->clip && sound) sound->PlayVoiceover(name->clip);
}

}  // namespace tamsolo

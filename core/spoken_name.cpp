#include "core/spoken_name.h"

#include "audio/sound_manager.h"
#include "core/toolbox.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace tamsolo {

void SpokenName::Say(GameObject& target) {
    SoundManager* sound = Toolbox::Soundmanager();
    if (!sound) return;
    // What takes the press may lie on what is named (a locked cell's lock): the nearest name upwards.
    for (const GameObject* o = &target; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            const SpokenName* name = ComponentCast<SpokenName>(c.get());
            // The child moved on: the newest name cuts off the one before.
            if (std::shared_ptr<AudioClip> clip = name ? name->spokenName() : nullptr) {
                sound->PlayVoiceover(clip);
                return;
            }
        }
    }
}

}  // namespace tamsolo

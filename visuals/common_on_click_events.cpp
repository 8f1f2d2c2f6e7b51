/*
 * Offers sound and removal actions that templates can bind by name. Sounds go through the shared
 * sound manager and are dropped when there is none.
 */
#include "visuals/common_on_click_events.h"

#include "audio/sound_manager.h"
#include "core/toolbox.h"
#include "platform/engine/reflection.h"
#include "platform/engine/world.h"

namespace tamsolo {

void CommonOnClickEvents::describe(Type<CommonOnClickEvents>& t) {
    t.method<&CommonOnClickEvents::PlaySound>("PlaySound")
        .method<&CommonOnClickEvents::DestroyAfterDelay>("DestroyAfterDelay");
}

void CommonOnClickEvents::PlaySound(std::shared_ptr<AudioClip> clip) {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(std::move(clip));
}

void CommonOnClickEvents::DestroyAfterDelay(float time) {
    // Only this component's own object is scheduled for removal, whichever button or event made
    // the call.
    Destroy(gameObject(), time);
}

}  // namespace tamsolo

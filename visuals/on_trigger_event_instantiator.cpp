/*
 * Carries out one configured event when InitEvent is called by name, then destroys its object. The
 * event type decides between telling the game manager and spawning a template.
 */
#include "visuals/on_trigger_event_instantiator.h"

#include "core/game_manager.h"
#include "core/toolbox.h"
#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace tamsolo {

void OnTrigger_EventInstantiator::describe(Type<OnTrigger_EventInstantiator>& t) {
    t.field("type", &OnTrigger_EventInstantiator::type)
        .field("obj", &OnTrigger_EventInstantiator::obj)
        .field("init_point", &OnTrigger_EventInstantiator::init_point)
        .method<&OnTrigger_EventInstantiator::InitEvent>("InitEvent");
}

void OnTrigger_EventInstantiator::InitEvent() {
    if (type == EventType::LEVEL_COMPLETE) {
        if (GameManager* manager = Toolbox::GameManager()) manager->LevelCompleteWithDelay();
    } else if (obj) {
        // An unset init_point falls back to this object's own place and rotation.
        const Transform* at = init_point.get() ? init_point.get() : transform();
        Instantiate(obj, at->position(), at->rotation());
    }
    // Runs on every path, even when there was no manager or no template, so the event cannot fire
    // twice from a lasting object.
    Destroy(gameObject());
}

}  // namespace tamsolo

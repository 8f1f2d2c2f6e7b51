/*
 * Spawns a list of templates once, after a delay, from a coroutine begun in Start. Entries without
 * a template are skipped.
 */
#include "visuals/on_enable_effect_instantiator.h"

#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace tamsolo {

void Effect::describe(Type<Effect>& t) {
    t.field("effectObj", &Effect::effectObj).field("initAtParentPos", &Effect::initAtParentPos);
}

void OnEnableEffectInstantiator::describe(Type<OnEnableEffectInstantiator>& t) {
    t.field("effect", &OnEnableEffectInstantiator::effect).field("time", &OnEnableEffectInstantiator::time);
}

void OnEnableEffectInstantiator::Start() {
    StartCoroutine(SpawnAfterDelay());
}

Routine OnEnableEffectInstantiator::SpawnAfterDelay() {
    co_await WaitForSeconds{time};
    for (const Effect& e : effect) {
        if (!e.effectObj) continue;
        // The position is read after the wait, so effects appear where the spawner is by then, not
        // where it stood at Start. The quaternion below is the identity, w first.
        const glm::vec3 at = e.initAtParentPos ? transform()->position() : glm::vec3(0);
        Instantiate(e.effectObj, at, glm::quat(1, 0, 0, 0));
    }
}

}  // namespace tamsolo

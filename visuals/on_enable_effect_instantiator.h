#pragma once

#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/template.h"

namespace tamsolo {

/// One effect to spawn: at the spawner's position, or at the world origin.
struct Effect {
    static void describe(Type<Effect>& t);

    std::shared_ptr<Template> effectObj;
    bool initAtParentPos = true;
};

/// `time` seconds after it first runs (once per lifetime, however often its object is shown again), spawns
/// each of `effect` in order, unrotated.
class OnEnableEffectInstantiator : public Component {
public:
    static void describe(Type<OnEnableEffectInstantiator>& t);

    std::vector<Effect> effect;
    float time = 1;

    void Start() override;

private:
    Routine SpawnAfterDelay();
};

}  // namespace tamsolo

#pragma once

#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/template.h"

namespace tamsolo {

/// Does one thing once a delay has passed, checked in physics steps: loads a scene, destroys its object,
/// or keeps spawning a template every delay.
class CallAfterTime : public Component {
public:
    enum class State { CALLSCENE = 0, DESTROY = 1, INSTANTIATE_OBJ_NonStop = 2, OTHER = 3 };

    static void describe(Type<CallAfterTime>& t);

    State state = State::CALLSCENE;
    float DelayTime = 0;
    std::string sceneName;
    std::shared_ptr<Template> objToInstantiate;
    float t = 0;
    bool methodCalled = false;

    void Start() override;
    void FixedUpdate() override;

private:
    void Act();
};

}  // namespace tamsolo

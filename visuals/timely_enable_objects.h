#pragma once

#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace tamsolo {

/// Steps through `objects` every `timeToNextStep` seconds: shows or hides each once (ONETIME), on then off
/// one after another for ever (PINGPONG), toggles them in turn with a colour per pass (LOOP_ON_OFF), or
/// shows them in turn with a colour per pass (LOOP_CHANGECOLOR).
class TimelyEnableObjects : public Component {
public:
    static void describe(Type<TimelyEnableObjects>& t);
    enum class State { ONETIME, PINGPONG, LOOP_ON_OFF, LOOP_CHANGECOLOR };

    State state = State::ONETIME;
    std::vector<Ref<GameObject>> objects;
    float timeToNextStep = 1;
    std::vector<Color> myColors;
    int cursor = 0;
    int colorCur = 0;
    float time = 0;
    int pingpongCount = 1;

    void Start() override;
    void Update() override;

private:
    void NextStep();
    /// Back to the first object after the last, and to the next colour with it.
    void WrapCursor();
    void Tint(GameObject& object) const;
};

}  // namespace tamsolo

#pragma once

#include "platform/engine/component.h"

namespace tamsolo {

/// Drifts along one axis at `speed` units per second: the world's axis when `global`, else its own.
class MoveInDir : public Component {
public:
    static void describe(Type<MoveInDir>& t);
    enum class State { pos_X, neg_X, pos_Y, neg_Y, pos_Z, neg_Z };

    State state = State::pos_X;
    float speed = 1;
    bool global = false;

    void Update() override;
};

}  // namespace tamsolo

#pragma once

#include <memory>

#include "platform/engine/component.h"

namespace tamsolo {

class HouseAdNetwork;

/// Drives the house ad network from the frame loop and feeds window focus to its app-state notifier.
/// The network puts one on a persistent object of the current world; a new world gets a new one.
class HouseAdPump : public Component {
public:
    std::weak_ptr<HouseAdNetwork> network;

    void Update() override;
    void OnApplicationFocus(bool focused) override;
};

}  // namespace tamsolo

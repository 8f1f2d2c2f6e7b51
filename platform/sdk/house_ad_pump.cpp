#include "platform/sdk/house_ad_pump.h"

#include "platform/engine/time.h"
#include "platform/sdk/house_ad_network.h"

namespace tamsolo {

void HouseAdPump::Update() {
    // Real time: ads keep their pace while the game is paused.
    if (auto n = network.lock()) n->Tick(Time::unscaledDeltaTime());
}

void HouseAdPump::OnApplicationFocus(bool focused) {
    if (auto n = network.lock()) n->appState().Notify(focused ? AppState::Foreground : AppState::Background);
}

}  // namespace tamsolo

#include "platform/sdk/ad_network.h"

#include "platform/sdk/house_ad_network.h"
#include "platform/sdk/ui_house_ad_presenter.h"

namespace tamsolo {

namespace {
std::shared_ptr<AdNetwork>& Installed() {
    static std::shared_ptr<AdNetwork> network;
    return network;
}
}  // namespace

std::shared_ptr<AdNetwork> AdNetwork::Current() {
    if (!Installed())
        Installed() =
            std::make_shared<HouseAdNetwork>(HouseAdSettings{}, std::make_shared<UiHouseAdPresenter>());
    return Installed();
}

void AdNetwork::Install(std::shared_ptr<AdNetwork> network) {
    Installed() = std::move(network);
}

}  // namespace tamsolo

#include "platform/sdk/ad_network.h"

namespace tamsolo {

namespace {
std::shared_ptr<AdNetwork>& Installed() {
    static std::shared_ptr<AdNetwork> network;
    return network;
}
}  // namespace

std::shared_ptr<AdNetwork> AdNetwork::Current() {
    return Installed();
}

void AdNetwork::Install(std::shared_ptr<AdNetwork> network) {
    Installed() = std::move(network);
}

}  // namespace tamsolo

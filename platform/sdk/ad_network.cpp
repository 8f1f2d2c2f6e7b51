/*
 * Forwards reading and replacing the current ad network to InstalledSdk<AdNetwork>, keeping no
 * state of its own here.
 */
#include "platform/sdk/ad_network.h"

#include "platform/sdk/installed_sdk.h"

namespace tamsolo {

std::shared_ptr<AdNetwork> AdNetwork::Current() {
    return InstalledSdk<AdNetwork>::Current();
}

void AdNetwork::Install(std::shared_ptr<AdNetwork> network) {
    InstalledSdk<AdNetwork>::Install(std::move(network));
}

}  // namespace tamsolo

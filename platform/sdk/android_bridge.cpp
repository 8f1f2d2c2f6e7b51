/*
 * Keeps the current Android bridge in the InstalledSdk slot for its type, apart from the other
 * services' slots.
 */
#include "platform/sdk/android_bridge.h"

#include "platform/sdk/installed_sdk.h"

namespace tamsolo {

std::shared_ptr<AndroidBridge> AndroidBridge::Current() {
    return InstalledSdk<AndroidBridge>::Current();
}

void AndroidBridge::Install(std::shared_ptr<AndroidBridge> bridge) {
    InstalledSdk<AndroidBridge>::Install(std::move(bridge));
}

}  // namespace tamsolo

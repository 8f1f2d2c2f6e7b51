#include "platform/sdk/android_bridge.h"

namespace tamsolo {

namespace {
std::shared_ptr<AndroidBridge>& Installed() {
    static std::shared_ptr<AndroidBridge> bridge;
    return bridge;
}
}  // namespace

std::shared_ptr<AndroidBridge> AndroidBridge::Current() {
    return Installed();
}

void AndroidBridge::Install(std::shared_ptr<AndroidBridge> bridge) {
    Installed() = std::move(bridge);
}

}  // namespace tamsolo

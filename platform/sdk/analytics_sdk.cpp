#include "platform/sdk/analytics_sdk.h"

namespace tamsolo {

namespace {
std::shared_ptr<AnalyticsSdk>& Installed() {
    static std::shared_ptr<AnalyticsSdk> sdk;
    return sdk;
}
}  // namespace

std::shared_ptr<AnalyticsSdk> AnalyticsSdk::Current() {
    return Installed();
}

void AnalyticsSdk::Install(std::shared_ptr<AnalyticsSdk> sdk) {
    Installed() = std::move(sdk);
}

}  // namespace tamsolo

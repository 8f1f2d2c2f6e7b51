/*
 * Keeps the current analytics service in the InstalledSdk slot for this type; Install takes over
 * the pointer passed.
 */
#include "platform/sdk/analytics_sdk.h"

#include "platform/sdk/installed_sdk.h"

namespace tamsolo {

std::shared_ptr<AnalyticsSdk> AnalyticsSdk::Current() {
    return InstalledSdk<AnalyticsSdk>::Current();
}

void AnalyticsSdk::Install(std::shared_ptr<AnalyticsSdk> sdk) {
    InstalledSdk<AnalyticsSdk>::Install(std::move(sdk));
}

}  // namespace tamsolo

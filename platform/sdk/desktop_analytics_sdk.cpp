/*
 * Starts desktop analytics once; the flag makes each later call return without logging.
 */
#include "platform/sdk/desktop_analytics_sdk.h"

#include "platform/engine/log.h"

namespace tamsolo {

void DesktopAnalyticsSdk::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    Log::Info("Analytics started (desktop: events stay in the app's log)");
}

}  // namespace tamsolo

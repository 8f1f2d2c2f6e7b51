#pragma once

#include "platform/sdk/analytics_sdk.h"

namespace tamsolo {

/// Analytics on the desktop: nothing leaves the machine; starting it writes one log line.
class DesktopAnalyticsSdk final : public AnalyticsSdk {
public:
    /// Logs "Analytics started (desktop: events stay in the app's log)" the first time only.
    void Initialize() override;
    bool initialized() const { return initialized_; }

private:
    bool initialized_ = false;
};

}  // namespace tamsolo

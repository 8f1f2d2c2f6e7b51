#pragma once

#include <memory>

namespace tamsolo {

/// The analytics service. The app only initialises it; its events go to the app's own log.
class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;
    virtual void Initialize() = 0;

    /// The current world's service; nullptr before the app installs one (nothing is started).
    static std::shared_ptr<AnalyticsSdk> Current();
    /// Replaces the current world's service (app start-up, tests); nullptr removes it.
    static void Install(std::shared_ptr<AnalyticsSdk> sdk);
};

}  // namespace tamsolo

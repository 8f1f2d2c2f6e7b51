#pragma once

#include "platform/sdk/ad_signal.h"
#include "platform/sdk/ad_types.h"

namespace tamsolo {

/// What the four full-screen formats share: one showing per ad, then a new load. Events arrive on the
/// main thread, never from inside the call that caused them.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;

    /// True while the ad is loaded, not yet shown and not destroyed.
    virtual bool CanShowAd() const = 0;
    /// Frees the ad; it can no longer be shown and sends no more events.
    virtual void Destroy() = 0;
    virtual ResponseInfo GetResponseInfo() const = 0;

    AdSignal<> fullScreenContentOpened;
    AdSignal<> fullScreenContentClosed;
    AdSignal<const AdError&> fullScreenContentFailed;
    AdSignal<const AdValue&> paid;
    AdSignal<> impressionRecorded;
    AdSignal<> clicked;
};

}  // namespace tamsolo

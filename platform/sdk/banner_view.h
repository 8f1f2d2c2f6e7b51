#pragma once

#include "platform/sdk/ad_signal.h"
#include "platform/sdk/ad_types.h"

namespace tamsolo {

/// A banner slot on screen, made by AdNetwork::CreateBannerView. Events arrive on the main thread.
class BannerView {
public:
    virtual ~BannerView() = default;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    /// Takes the view off screen for good; later calls do nothing.
    virtual void Destroy() = 0;
    virtual ResponseInfo GetResponseInfo() const = 0;

    AdSignal<> loaded;
    AdSignal<const LoadAdError&> loadFailed;
    AdSignal<const AdValue&> paid;
    AdSignal<> impressionRecorded;
    AdSignal<> clicked;
};

}  // namespace tamsolo

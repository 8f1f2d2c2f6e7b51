#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdk/ad_types.h"
#include "platform/sdk/app_open_ad.h"
#include "platform/sdk/app_state_notifier.h"
#include "platform/sdk/banner_view.h"
#include "platform/sdk/interstitial_ad.h"
#include "platform/sdk/rewarded_ad.h"
#include "platform/sdk/rewarded_interstitial_ad.h"

namespace tamsolo {

/// The ad network as the app uses it. Every completion and event is delivered on the main thread, during
/// a later frame than the call that asked for it.
class AdNetwork {
public:
    template <class Ad>
    using LoadCallback = std::function<void(std::shared_ptr<Ad> ad, std::optional<LoadAdError> error)>;

    virtual ~AdNetwork() = default;

    virtual void Initialize(std::function<void(const InitializationStatus&)> completed) = 0;
    /// A request as the builder gives it, with nothing added.
    virtual AdRequest CreateRequest() const { return {}; }

    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                         AdPosition position) = 0;
    /// Each load ends in one call of `done` with the ad, or with none and the reason.
    virtual void LoadInterstitial(const std::string& unitId, const AdRequest& request,
                                  LoadCallback<InterstitialAd> done) = 0;
    virtual void LoadRewarded(const std::string& unitId, const AdRequest& request,
                              LoadCallback<RewardedAd> done) = 0;
    virtual void LoadRewardedInterstitial(const std::string& unitId, const AdRequest& request,
                                          LoadCallback<RewardedInterstitialAd> done) = 0;
    virtual void LoadAppOpen(const std::string& unitId, ScreenOrientation orientation,
                             const AdRequest& request, LoadCallback<AppOpenAd> done) = 0;

    virtual AppStateNotifier& appState() = 0;

    /// The current world's network; nullptr before the app installs one (it then shows no ads).
    static std::shared_ptr<AdNetwork> Current();
    /// Replaces the current world's network (app start-up, tests); nullptr removes it.
    static void Install(std::shared_ptr<AdNetwork> network);
};

}  // namespace tamsolo

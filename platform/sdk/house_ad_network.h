#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/object.h"
#include "platform/sdk/ad_network.h"
#include "platform/sdk/house_ad_presenter.h"

namespace tamsolo {

class HouseAdPump;

/// How the house network behaves; tests set these to make loads and shows fail or succeed.
struct HouseAdSettings {
    float initLatency = 0.25f;  ///< seconds from Initialize to its completion
    float loadLatency = 0.5f;   ///< seconds from a load to its completion
    /// Share of loads that fill, 0..1, spread evenly over the loads (0.5: every second one fills).
    float fillRate = 1.0f;
    bool failShow = false;          ///< every show fails with an ad error
    float closeButtonDelay = 5.0f;  ///< seconds until the close button of a full-screen ad; at most 5
    /// A banner view appears once it has loaded unless it was hidden (the usual network default).
    bool bannerVisibleOnLoad = true;
};

/// The desktop ad network: it serves the app's own picture cards from assets/Ads after a short latency and
/// draws them through a presenter above everything else. Fill, latency and failures are settings, so a
/// test decides whether each load fills. Completions run from a pump component that ticks every frame in
/// the current world (real time, so a paused game still gets its ads). Make it with std::make_shared.
class HouseAdNetwork : public AdNetwork, public std::enable_shared_from_this<HouseAdNetwork> {
public:
    using Settings = HouseAdSettings;

    explicit HouseAdNetwork(Settings settings = {}, std::shared_ptr<HouseAdPresenter> presenter = nullptr);
    ~HouseAdNetwork() override;

    Settings& settings() { return settings_; }
    void SetPresenter(std::shared_ptr<HouseAdPresenter> presenter) { presenter_ = std::move(presenter); }
    HouseAdPresenter* presenter() const { return presenter_.get(); }

    void Initialize(std::function<void(const InitializationStatus&)> completed) override;
    std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                 AdPosition position) override;
    void LoadInterstitial(const std::string& unitId, const AdRequest& request,
                          LoadCallback<InterstitialAd> done) override;
    void LoadRewarded(const std::string& unitId, const AdRequest& request,
                      LoadCallback<RewardedAd> done) override;
    void LoadRewardedInterstitial(const std::string& unitId, const AdRequest& request,
                                  LoadCallback<RewardedInterstitialAd> done) override;
    void LoadAppOpen(const std::string& unitId, ScreenOrientation orientation, const AdRequest& request,
                     LoadCallback<AppOpenAd> done) override;
    AppStateNotifier& appState() override;

    /// Advances pending completions by `seconds`; steps scheduled while it runs wait for the next tick.
    void Tick(float seconds);
    /// Runs `step` at the first tick that is at least `delay` seconds away (0: the next tick).
    void Schedule(float delay, std::function<void()> step);
    size_t pendingCount() const { return pending_.size(); }

    /// Whether the next load fills, by the fill rate.
    bool NextLoadFills();
    int NextAdId() { return ++lastAdId_; }
    /// The ad network's unit identifier form: "ca-app-pub-" digits "/" digits.
    static bool IsValidUnitId(std::string_view unitId);
    /// The picture card of a format: "Ads/banner", "Ads/interstitial", ...
    static std::string CardFor(AdFormat format);

    // The full-screen ad on screen, for the ads themselves and for tests that press its buttons.
    bool IsShowingFullScreen() const { return showingId_ != 0; }
    int showingFullScreenId() const { return showingId_; }
    bool BeginFullScreen(int id, AdFormat format, std::function<void()> close, std::function<void()> clicked);
    /// Puts up the close button of ad `id` if it is still on screen.
    void OfferClose(int id);
    bool isCloseOffered() const { return closeOffered_; }
    /// Presses the close button; false when none is up.
    bool PressClose();
    /// Clicks the full-screen ad on screen; false when none is.
    bool PressFullScreenAd();
    /// Takes ad `id` off screen without a close event (it was destroyed while showing).
    void EndFullScreen(int id);

private:
    struct Pending {
        float remaining;
        uint64_t sequence;
        std::function<void()> step;
    };
    template <class Ad>
    void LoadFullScreen(AdFormat format, const std::string& unitId, LoadCallback<Ad> done);
    void EnsurePump();

    Settings settings_;
    std::shared_ptr<HouseAdPresenter> presenter_;
    AppStateNotifier appState_;
    std::vector<Pending> pending_;
    uint64_t nextSequence_ = 0;
    double fillCredit_ = 0;
    int lastAdId_ = 0;
    int showingId_ = 0;
    bool closeOffered_ = false;
    std::function<void()> closeAction_;
    std::function<void()> clickAction_;
    Ref<HouseAdPump> pump_;
};

}  // namespace tamsolo

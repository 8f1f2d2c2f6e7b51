#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/world_static.h"
#include "platform/sdk/ad_network.h"
#include "platform/services/date_time.h"

namespace tamsolo {

class Text;

/// The app's one owner of ads: it initialises the ad network, holds one ad of each of the five formats,
/// shows them when asked, loads a new one after each showing, and writes a log line for every step.
/// It lives on its own persistent object and is reached through `instance`.
class AdsManager : public Component {
public:
    enum class RewardType : int32_t { FREECOINS = 0, DOUBLEREWARD = 1, SKIPLEVEL = 2 };

    static constexpr const char* LogPrefix = "-- -- -- Ads=";
    /// A show request that the pacing holds back while an interstitial is ready; the ad is kept.
    static constexpr const char* PacedMessage = "Interstitial ad is paced: the loaded ad is kept for later.";
    /// How long a loaded app-open ad stays usable: 4 hours, in 100 ns ticks.
    static constexpr int64_t APPOPEN_TIMEOUT = 4 * DateTime::TicksPerHour;

    /// The current world's manager made last; null once it is destroyed.
    static inline WorldStatic<AdsManager*, struct AdsManagerInstanceSlot> instance{nullptr};
    /// Where "now" comes from: the local clock, or a fixed time in tests. This hook and the two below
    /// are the current world's.
    static std::function<DateTime()>& Clock();

    /// What the app lets through now. The network's own logic knows no frequency cap; the core paces
    /// every interruption of play as one and answers here whether an interstitial may show now.
    struct Pacing {
        bool interstitials = true;
        bool banners = true;
    };
    /// Asked at every show; the core hands in its pacing. Nothing is paced until then.
    static std::function<Pacing()>& PacingSource();
    /// Seconds since the session began: the world's unscaled time, or a fixed time in tests.
    static std::function<double()>& SessionClock();

    static void describe(Type<AdsManager>& t);
    ~AdsManager() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Initialize();
    void Log(const std::string& _str);
    bool IsAdmobInitialized();
    AdRequest CreateAdRequest();

    void RequestBannerAd();
    void ShowBannerWithSpecs(AdSize _size, AdPosition _pos);
    void ShowLoadedBanner();
    void HideBannerAd();
    void BannerRegisterEventHandlers();

    void RequestAndLoadInterstitialAd();
    void ShowInterstitialAd();
    void InterstitialRegisterReloadHandler(const std::shared_ptr<InterstitialAd>& ad);

    void RequestAndLoadRewardedAd();
    bool IsRewardedAdAvailable();
    void ShowRewardedAdWithSpecs(RewardType _type, int _rewardQuantity);
    void RewardAdAwardHandling();
    void RewardedRegisterReloadHandler(const std::shared_ptr<RewardedAd>& ad);

    void RequestAndLoadRewardedInterstitialAd();
    bool IsRewardedInterstitialAdAvailable();
    void ShowRewardedInterstitialAdWithSpecs(RewardType _type, int _rewardQuantity);
    void RewardedInterstitalRegisterReloadHandler(const std::shared_ptr<RewardedInterstitialAd>& ad);

    void RequestAndLoadOpenAd();
    bool IsOpenAdAvailable();
    void ShowAppOpenAd();
    void OnAppStateChanged(AppState state);
    void RegisterReloadHandler(const std::shared_ptr<AppOpenAd>& ad);

    // Settings.
    std::string bannerAdId = "ca-app-pub-0000000000000000/1000000001";
    std::string interstitialAdId = "ca-app-pub-0000000000000000/1000000002";
    std::string rewardedAdId = "ca-app-pub-0000000000000000/1000000003";
    std::string rewardedInterstitialAdId = "ca-app-pub-0000000000000000/1000000004";
    std::string openAdId = "ca-app-pub-0000000000000000/1000000005";
    ScreenOrientation screenOrientation = ScreenOrientation::Portrait;
    AdSize bannerAdSize = AdSize::Banner();
    AdPosition bannerAdPosition = AdPosition::Top;
    /// When set, shows the last log message (without the prefix).
    Ref<Text> testTxt;

    // State.
    DateTime appOpenExpireTime;
    RewardType rewardType = RewardType::FREECOINS;
    int rewardAmount = 0;
    bool admobInitialized = false;
    /// Interstitials shown by this manager, so that a caller sees whether its show request showed one.
    int interstitialsShown = 0;
    std::shared_ptr<BannerView> bannerAdView;
    std::shared_ptr<InterstitialAd> interstitialAdView;
    std::shared_ptr<RewardedAd> rewardedAdView;
    std::shared_ptr<RewardedInterstitialAd> rewardedInterstitialAdView;
    std::shared_ptr<AppOpenAd> appOpenAdView;

private:
    // The network's callbacks may outlive this component; they reach it only through a Ref.
    Ref<AdsManager> Self() { return Ref<AdsManager>(this); }
    /// Keeps `ad` in `slot`; an ad of an earlier load that finished first is destroyed, not dropped.
    template <class Ad>
    static void Keep(std::shared_ptr<Ad>& slot, const std::shared_ptr<Ad>& ad);

    /// Whether the pacing lets an interstitial through now.
    bool InterstitialDue() const;

    // One slot per full-screen format; Format<Ad> names its field, its load call and its log texts.
    template <class Ad>
    struct Format;
    template <class Ad>
    void RequestAndLoad();
    template <class Ad>
    void RegisterReloadHandlers(const std::shared_ptr<Ad>& ad);
    template <class Ad>
    bool Available() const;
    template <class Ad>
    void ShowRewarding(RewardType _type, int _rewardQuantity);

    std::shared_ptr<AdNetwork> network_;
    int appStateToken_ = 0;
};

}  // namespace tamsolo

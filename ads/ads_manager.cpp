/*
 * Loads, shows and reloads the app's ads through the platform's ad network, logging as it goes.
 * Awake takes the network, Start begins its initialisation, and only the completion callback opens
 * the gate that the requests check. The four full-screen formats share template code:
 * RequestAndLoad fills a slot, a show call uses the ad in it, and that ad's closed or failed event
 * starts the next load. The banner has its own path, since one view can be hidden and shown again.
 * Time and pacing come from replaceable functions kept by the current world.
 */
#include "ads/ads_manager.h"

#include <type_traits>

#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/ui/text.h"

namespace tamsolo {

namespace {
// What the current world's ad manager asks for "now", its pacing and the session's time.
struct AdsHooks {
    std::function<DateTime()> clock = [] { return DateTime::Now(); };
    std::function<AdsManager::Pacing()> pacing = [] { return AdsManager::Pacing{}; };
    std::function<double()> sessionClock = [] { return static_cast<double>(Time::unscaledTime()); };
};

// Looked up on each call instead of being cached, so a change of current world also changes the
// hooks in use. The accessors below return references, and a caller replaces a hook by assigning
// through them.
AdsHooks& Hooks() {
    return World::Current().services().Get<AdsHooks>();
}
}  // namespace

std::function<DateTime()>& AdsManager::Clock() {
    return Hooks().clock;
}

std::function<AdsManager::Pacing()>& AdsManager::PacingSource() {
    return Hooks().pacing;
}

std::function<double()>& AdsManager::SessionClock() {
    return Hooks().sessionClock;
}

// Runs the pacing function anew on each call, so a change in its answer takes effect at the next
// show request without any notice to this manager.
bool AdsManager::InterstitialDue() const {
    return PacingSource()().interstitials;
}

void AdsManager::describe(Type<AdsManager>& t) {
    t.field("bannerAdId", &AdsManager::bannerAdId)
        .field("interstitialAdId", &AdsManager::interstitialAdId)
        .field("rewardedAdId", &AdsManager::rewardedAdId)
        .field("rewardedInterstitialAdId", &AdsManager::rewardedInterstitialAdId)
        .field("openAdId", &AdsManager::openAdId)
        .field("screenOrientation", &AdsManager::screenOrientation)
        .field("bannerAdSize", &AdsManager::bannerAdSize)
        .field("bannerAdPosition", &AdsManager::bannerAdPosition)
        .field("testTxt", &AdsManager::testTxt)
        .method<&AdsManager::Initialize>("Initialize")
        .method<&AdsManager::Log>("Log")
        .method<&AdsManager::RequestBannerAd>("RequestBannerAd")
        .method<&AdsManager::ShowLoadedBanner>("ShowLoadedBanner")
        .method<&AdsManager::HideBannerAd>("HideBannerAd")
        .method<&AdsManager::RequestAndLoadInterstitialAd>("RequestAndLoadInterstitialAd")
        .method<&AdsManager::ShowInterstitialAd>("ShowInterstitialAd")
        .method<&AdsManager::RequestAndLoadRewardedAd>("RequestAndLoadRewardedAd")
        .method<&AdsManager::RewardAdAwardHandling>("RewardAdAwardHandling")
        .method<&AdsManager::RequestAndLoadRewardedInterstitialAd>("RequestAndLoadRewardedInterstitialAd")
        .method<&AdsManager::RequestAndLoadOpenAd>("RequestAndLoadOpenAd")
        .method<&AdsManager::ShowAppOpenAd>("ShowAppOpenAd");
}

// Repeats the check in OnDestroy, so the pointer is cleared even if the object is freed without
// that call. The comparison matters when a newer manager has taken over: the old one must not
// clear the newer one's entry.
AdsManager::~AdsManager() {
    if (instance == this) instance = nullptr;
}

// The network has to be taken here, before Start, because Initialize gives up when network_ is
// null. Without a network there is no subscription, and OnDestroy skips the matching Unsubscribe
// by the same test.
void AdsManager::Awake() {
    network_ = AdNetwork::Current();
    if (network_)
        appStateToken_ = network_->appState().Subscribe([self = Self()](AppState state) {
            if (self) self->OnAppStateChanged(state);
        });
    instance = this;
    World::Current().DontDestroyOnLoad(gameObject());
}

void AdsManager::Start() {
    Initialize();
}

void AdsManager::OnDestroy() {
    if (network_) network_->appState().Unsubscribe(appStateToken_);
    // The held ads are this manager's; none should stay on screen or in memory after it.
    if (bannerAdView) bannerAdView->Destroy();
    if (interstitialAdView) interstitialAdView->Destroy();
    if (rewardedAdView) rewardedAdView->Destroy();
    if (rewardedInterstitialAdView) rewardedInterstitialAdView->Destroy();
    if (appOpenAdView) appOpenAdView->Destroy();
    if (instance == this) instance = nullptr;
}

// The comparison guards against keeping the ad that is already in the slot: without it that ad
// would be destroyed and then stored again.
template <class Ad>
void AdsManager::Keep(std::shared_ptr<Ad>& slot, const std::shared_ptr<Ad>& ad) {
    if (slot && slot != ad) slot->Destroy();
    slot = ad;
}

void AdsManager::Initialize() {
    Log("Initializing");
    // Without a network nothing ever completes, so every request logs that ads are not initialised.
    if (!network_) return;
    network_->Initialize([self = Self()](const InitializationStatus&) {
        if (!self) return;
        // Set before the requests below, since each of them returns early while the flag is false.
        // The rewarded interstitial is not requested here; it is loaded on demand.
        self->admobInitialized = true;
        self->RequestBannerAd();
        self->RequestAndLoadInterstitialAd();
        self->RequestAndLoadRewardedAd();
        self->RequestAndLoadOpenAd();
    });
}

// The leading :: and namespace are needed because inside the class the plain name Log means this
// method, not the engine's logger.
void AdsManager::Log(const std::string& _str) {
    ::tamsolo::Log::Info(LogPrefix + _str);
}

bool AdsManager::IsAdmobInitialized() {
    if (admobInitialized) return true;
    Log("Admob not initialized!");
    return false;
}

// Uses network_ without a null test. The callers here check IsAdmobInitialized first, and the flag
// is set only in a callback that the network itself runs.
AdRequest AdsManager::CreateAdRequest() {
    return network_->CreateRequest();
}

// Banner.

void AdsManager::RequestBannerAd() {
    if (!IsAdmobInitialized()) return;
    if (bannerAdView) {
        // The old view goes before the pacing is asked, so a call made while banners are off still
        // removes a banner held from earlier.
        bannerAdView->Destroy();
        bannerAdView.reset();
    }
    // Banners switched off by the configuration: none is held, so none can show.
    if (!PacingSource()().banners) return;
    bannerAdView = network_->CreateBannerView(bannerAdId, bannerAdSize, bannerAdPosition);
    // Handlers go on before LoadAd, so a result that arrives at once is still logged.
    BannerRegisterEventHandlers();
    bannerAdView->LoadAd(CreateAdRequest());
}

void AdsManager::BannerRegisterEventHandlers() {
    if (!bannerAdView) return;
    // Weak: the view keeps its handlers, so a strong capture would keep the view forever.
    std::weak_ptr<BannerView> weakView = bannerAdView;
    bannerAdView->loaded.Subscribe([self = Self(), weakView] {
        auto view = weakView.lock();
        if (self && view)
            self->Log("Banner view loaded an ad with response : " + view->GetResponseInfo().ToString());
    });
    bannerAdView->loadFailed.Subscribe([self = Self()](const LoadAdError& error) {
        if (self) self->Log("Banner ad failed to load with error: " + error.ToString());
    });
    bannerAdView->paid.Subscribe([self = Self()](const AdValue& value) {
        if (self)
            self->Log("Banner view paid " + std::to_string(value.valueMicros) + " " + value.currencyCode +
                      ".");
    });
    bannerAdView->impressionRecorded.Subscribe([self = Self()] {
        if (self) self->Log("Banner view recorded an impression.");
    });
    bannerAdView->clicked.Subscribe([self = Self()] {
        if (self) self->Log("Banner view was clicked.");
    });
}

void AdsManager::ShowBannerWithSpecs(AdSize _size, AdPosition _pos) {
    bannerAdSize = _size;
    bannerAdPosition = _pos;
    ShowLoadedBanner();
}

// Switching banners off only hides the held view here, so a later call with banners on can show it
// again without a new load. RequestBannerAd, by contrast, destroys it.
void AdsManager::ShowLoadedBanner() {
    if (!IsAdmobInitialized()) return;
    if (!PacingSource()().banners) {
        if (bannerAdView) bannerAdView->Hide();
        return;
    }
    // A held view keeps the size and position it was made with.
    if (bannerAdView)
        bannerAdView->Show();
    else
        RequestBannerAd();
}

void AdsManager::HideBannerAd() {
    if (bannerAdView) bannerAdView->Hide();
}

// The four full-screen formats: one slot each, requested, kept and reloaded by the same code.

namespace {

/// A format's log texts; a line that ends in ": " is followed by the response or error text.
struct FormatTexts {
    const char* loading;
    const char* loadFailed;
    const char* loaded;
    const char* closed;
    const char* openFailed;
};

}  // namespace

// These specialisations must stand above the first code that instantiates Format for their ad
// type. Being nested in AdsManager, they may use its private network_.
template <>
struct AdsManager::Format<InterstitialAd> {
    // Filled by position in the order of FormatTexts: loading, load failed, loaded, closed, open
    // failed. Two swapped strings would still compile and log the wrong event.
    static constexpr FormatTexts texts{
        "Loading the interstitial ad.", "interstitial ad failed to load an ad with error : ",
        "Interstitial ad loaded with response : ", "Interstitial Ad full screen content closed.",
        "Interstitial ad failed to open full screen content with error : "};
    // A pointer to member, not to an object: the shared code applies it to a manager with ->* to
    // reach that manager's own field.
    static constexpr auto slot = &AdsManager::interstitialAdView;
    static void Load(AdsManager& m, AdNetwork::LoadCallback<InterstitialAd> done) {
        m.network_->LoadInterstitial(m.interstitialAdId, m.CreateAdRequest(), std::move(done));
    }
};

template <>
struct AdsManager::Format<RewardedAd> {
    static constexpr FormatTexts texts{
        "Loading the rewarded ad.", "Rewarded ad failed to load an ad with error : ",
        "Rewarded ad loaded with response : ", "Rewarded Ad full screen content closed.",
        "Rewarded ad failed to open full screen content with error : "};
    static constexpr auto slot = &AdsManager::rewardedAdView;
    static void Load(AdsManager& m, AdNetwork::LoadCallback<RewardedAd> done) {
        m.network_->LoadRewarded(m.rewardedAdId, m.CreateAdRequest(), std::move(done));
    }
};

template <>
struct AdsManager::Format<RewardedInterstitialAd> {
    static constexpr FormatTexts texts{
        "Loading the rewarded Interstital ad.", "rewarded interstitial ad failed to load an ad with error : ",
        "Rewarded interstitial ad loaded with response : ", "Rewarded Iad full screen content closed.",
        "Rewarded Iad failed to open full screen content with error : "};
    static constexpr auto slot = &AdsManager::rewardedInterstitialAdView;
    static void Load(AdsManager& m, AdNetwork::LoadCallback<RewardedInterstitialAd> done) {
        m.network_->LoadRewardedInterstitial(m.rewardedInterstitialAdId, m.CreateAdRequest(),
                                             std::move(done));
    }
};

template <>
struct AdsManager::Format<AppOpenAd> {
    static constexpr FormatTexts texts{
        "Loading the app open ad.", "app open ad failed to load an ad with error : ",
        "App open ad loaded with response : ", "App open ad full screen content closed.",
        "App open ad failed to open full screen content with error : "};
    static constexpr auto slot = &AdsManager::appOpenAdView;
    static void Load(AdsManager& m, AdNetwork::LoadCallback<AppOpenAd> done) {
        m.network_->LoadAppOpen(m.openAdId, m.screenOrientation, m.CreateAdRequest(), std::move(done));
    }
};

template <class Ad>
void AdsManager::RequestAndLoad() {
    using F = Format<Ad>;
    if (!IsAdmobInitialized()) return;
    // A reference to the manager's field, so the reset below empties the slot itself. While the
    // new load runs, Available is false and no show call can pick up the destroyed ad.
    std::shared_ptr<Ad>& held = this->*F::slot;
    if (held) {
        held->Destroy();
        held.reset();
    }
    Log(F::texts.loading);
    F::Load(*this, [self = Self()](std::shared_ptr<Ad> ad, std::optional<LoadAdError> error) {
        // Covers three cases: the manager is gone, the load failed, or no ad came although no
        // error was given. An ad that arrives after the manager has gone is destroyed, as nobody
        // is left to hold it. A failed load is not retried from here.
        if (!self || error || !ad) {
            if (ad) ad->Destroy();
            if (self) self->Log(F::texts.loadFailed + (error ? error->ToString() : std::string()));
            return;
        }
        self->Log(F::texts.loaded + ad->GetResponseInfo().ToString());
        // If two loads overlap, the first to finish fills the slot and the second replaces it,
        // whichever was requested first.
        Keep(self.get()->*F::slot, ad);
        // Only the app-open format has an expiry. An ad loaded at 10:00 gets 14:00, counted from
        // the end of the load and not from the request.
        if constexpr (std::is_same_v<Ad, AppOpenAd>)
            self->appOpenExpireTime = Clock()().AddTicks(APPOPEN_TIMEOUT);
        self->RegisterReloadHandlers(ad);
    });
}

template <class Ad>
void AdsManager::RegisterReloadHandlers(const std::shared_ptr<Ad>& ad) {
    using F = Format<Ad>;
    // The handlers capture the manager's Ref and not the ad, so an ad does not keep itself alive
    // through its own events.
    ad->fullScreenContentClosed.Subscribe([self = Self()] {
        if (!self) return;
        self->Log(F::texts.closed);
        self->RequestAndLoad<Ad>();
    });
    // A failure to open is treated like a close: RequestAndLoad destroys the held ad and asks for
    // another, so the slot does not stay filled with an ad that could not open.
    ad->fullScreenContentFailed.Subscribe([self = Self()](const AdError& error) {
        if (!self) return;
        self->Log(F::texts.openFailed + error.ToString());
        self->RequestAndLoad<Ad>();
    });
}

template <class Ad>
bool AdsManager::Available() const {
    const std::shared_ptr<Ad>& held = this->*Format<Ad>::slot;
    return held && held->CanShowAd();
}

template <class Ad>
void AdsManager::ShowRewarding(RewardType _type, int _rewardQuantity) {
    // With no ad ready the call only starts a load. Nothing is shown when that load ends, and the
    // reward asked for is not remembered, so the caller has to ask again.
    if (!Available<Ad>()) {
        RequestAndLoad<Ad>();
        return;
    }
    // Stored before Show because the reward callback reads rewardType. The amount is the caller's;
    // the Reward passed by the network is ignored.
    rewardType = _type;
    rewardAmount = _rewardQuantity;
    (this->*Format<Ad>::slot)->Show([self = Self()](const Reward&) {
        if (self) self->RewardAdAwardHandling();
    });
}

// Interstitial.

void AdsManager::RequestAndLoadInterstitialAd() {
    RequestAndLoad<InterstitialAd>();
}

void AdsManager::InterstitialRegisterReloadHandler(const std::shared_ptr<InterstitialAd>& ad) {
    RegisterReloadHandlers(ad);
}

void AdsManager::ShowInterstitialAd() {
    const bool ready = Available<InterstitialAd>();
    // The pacing is asked only when an ad is ready. A ready ad that is held back stays in its
    // slot, and interstitialsShown keeps its value, which tells the caller that nothing was shown.
    if (ready && InterstitialDue()) {
        Log("Showing interstitial ad.");
        ++interstitialsShown;
        interstitialAdView->Show();
    } else if (ready) {
        // Paced or switched off: the ready ad waits for its time, rather than a new request each start.
        Log(PacedMessage);
    } else {
        Log("Interstitial ad is not ready yet.");
        RequestAndLoadInterstitialAd();
    }
}

// Rewarded.

void AdsManager::RequestAndLoadRewardedAd() {
    RequestAndLoad<RewardedAd>();
}

// For an ad obtained outside RequestAndLoad, which already subscribes these handlers to the ads it
// loads.
void AdsManager::RewardedRegisterReloadHandler(const std::shared_ptr<RewardedAd>& ad) {
    RegisterReloadHandlers(ad);
}

bool AdsManager::IsRewardedAdAvailable() {
    return Available<RewardedAd>();
}

void AdsManager::ShowRewardedAdWithSpecs(RewardType _type, int _rewardQuantity) {
    ShowRewarding<RewardedAd>(_type, _rewardQuantity);
}

void AdsManager::RewardAdAwardHandling() {
    // Only the log line: the goods themselves are granted elsewhere, if at all.
    if (rewardType == RewardType::DOUBLEREWARD) Log(">>>>Rewarded Double!");
}

// Rewarded interstitial.

void AdsManager::RequestAndLoadRewardedInterstitialAd() {
    RequestAndLoad<RewardedInterstitialAd>();
}

void AdsManager::RewardedInterstitalRegisterReloadHandler(const std::shared_ptr<RewardedInterstitialAd>& ad) {
    RegisterReloadHandlers(ad);
}

bool AdsManager::IsRewardedInterstitialAdAvailable() {
    return Available<RewardedInterstitialAd>();
}

// As Initialize loads no ad of this format, a first call with an empty slot requests one and shows
// nothing; a later call can show it once loaded.
void AdsManager::ShowRewardedInterstitialAdWithSpecs(RewardType _type, int _rewardQuantity) {
    ShowRewarding<RewardedInterstitialAd>(_type, _rewardQuantity);
}

// App-open.

void AdsManager::RequestAndLoadOpenAd() {
    RequestAndLoad<AppOpenAd>();
}

void AdsManager::RegisterReloadHandler(const std::shared_ptr<AppOpenAd>& ad) {
    RegisterReloadHandlers(ad);
}

// The comparison is strict: with an expiry of 14:00 the ad counts as available at 13:59 and no
// longer at 14:00 exactly.
bool AdsManager::IsOpenAdAvailable() {
    return Available<AppOpenAd>() && Clock()() < appOpenExpireTime;
}

void AdsManager::OnAppStateChanged(AppState state) {
    Log(std::string("App State changed to : ") + AppStateName(state));
    // Returning to the foreground shows an app-open ad only if one is loaded and unexpired. The
    // interstitial pacing is not consulted on this path.
    if (state == AppState::Foreground && IsOpenAdAvailable()) ShowAppOpenAd();
}

void AdsManager::ShowAppOpenAd() {
    // The expiry time is the foreground path's concern only.
    if (!Available<AppOpenAd>()) {
        Log("App open ad is not ready yet.");
        return;
    }
    Log("Showing app open ad.");
    appOpenAdView->Show();
}

}  // namespace tamsolo

#include "ads/ads_manager.h"

#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/ui/text.h"

namespace tamsolo {

AdsManager* AdsManager::instance = nullptr;

std::function<DateTime()>& AdsManager::Clock() {
    static std::function<DateTime()> clock = [] { return DateTime::Now(); };
    return clock;
}

std::function<AdsManager::Pacing()>& AdsManager::PacingSource() {
    static std::function<Pacing()> source = [] { return Pacing{}; };
    return source;
}

std::function<double()>& AdsManager::SessionClock() {
    static std::function<double()> clock = [] { return static_cast<double>(Time::unscaledTime()); };
    return clock;
}

bool AdsManager::InterstitialDue() const {
    const Pacing pacing = PacingSource()();
    if (!pacing.interstitials) return false;
    return SessionClock()() - lastInterstitialTime >= pacing.secondsBetweenInterstitials;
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

AdsManager::~AdsManager() {
    if (instance == this) instance = nullptr;
}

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
        self->admobInitialized = true;
        self->RequestBannerAd();
        self->RequestAndLoadInterstitialAd();
        self->RequestAndLoadRewardedAd();
        self->RequestAndLoadOpenAd();
    });
}

void AdsManager::Log(const std::string& _str) {
    ::tamsolo::Log::Info(LogPrefix + _str);
}

bool AdsManager::IsAdmobInitialized() {
    if (admobInitialized) return true;
    Log("Admob not initialized!");
    return false;
}

AdRequest AdsManager::CreateAdRequest() {
    return network_->CreateRequest();
}

// Banner.

void AdsManager::RequestBannerAd() {
    if (!IsAdmobInitialized()) return;
    if (bannerAdView) {
        bannerAdView->Destroy();
        bannerAdView.reset();
    }
    // Banners switched off by the configuration: none is held, so none can show.
    if (!PacingSource()().banners) return;
    bannerAdView = network_->CreateBannerView(bannerAdId, bannerAdSize, bannerAdPosition);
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

// Interstitial.

void AdsManager::RequestAndLoadInterstitialAd() {
    if (!IsAdmobInitialized()) return;
    if (interstitialAdView) {
        interstitialAdView->Destroy();
        interstitialAdView.reset();
    }
    Log("Loading the interstitial ad.");
    network_->LoadInterstitial(
        interstitialAdId, CreateAdRequest(),
        [self = Self()](std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError> error) {
            if (!self) {
                if (ad) ad->Destroy();
                return;
            }
            if (error || !ad) {
                if (ad) ad->Destroy();
                self->Log("interstitial ad failed to load an ad with error : " +
                          (error ? error->ToString() : std::string()));
                return;
            }
            self->Log("Interstitial ad loaded with response : " + ad->GetResponseInfo().ToString());
            Keep(self->interstitialAdView, ad);
            self->InterstitialRegisterReloadHandler(ad);
        });
}

void AdsManager::InterstitialRegisterReloadHandler(const std::shared_ptr<InterstitialAd>& ad) {
    ad->fullScreenContentClosed.Subscribe([self = Self()] {
        if (!self) return;
        self->Log("Interstitial Ad full screen content closed.");
        self->RequestAndLoadInterstitialAd();
    });
    ad->fullScreenContentFailed.Subscribe([self = Self()](const AdError& error) {
        if (!self) return;
        self->Log("Interstitial ad failed to open full screen content with error : " + error.ToString());
        self->RequestAndLoadInterstitialAd();
    });
}

void AdsManager::ShowInterstitialAd() {
    // Paced or switched off, an interstitial is simply "not ready": the same line and the same
    // reload as when the network has none.
    if (InterstitialDue() && interstitialAdView && interstitialAdView->CanShowAd()) {
        Log("Showing interstitial ad.");
        lastInterstitialTime = SessionClock()();
        interstitialAdView->Show();
    } else {
        Log("Interstitial ad is not ready yet.");
        RequestAndLoadInterstitialAd();
    }
}

// Rewarded.

void AdsManager::RequestAndLoadRewardedAd() {
    if (!IsAdmobInitialized()) return;
    if (rewardedAdView) {
        rewardedAdView->Destroy();
        rewardedAdView.reset();
    }
    Log("Loading the rewarded ad.");
    network_->LoadRewarded(
        rewardedAdId, CreateAdRequest(),
        [self = Self()](std::shared_ptr<RewardedAd> ad, std::optional<LoadAdError> error) {
            if (!self) {
                if (ad) ad->Destroy();
                return;
            }
            if (error || !ad) {
                if (ad) ad->Destroy();
                self->Log("Rewarded ad failed to load an ad with error : " +
                          (error ? error->ToString() : std::string()));
                return;
            }
            self->Log("Rewarded ad loaded with response : " + ad->GetResponseInfo().ToString());
            Keep(self->rewardedAdView, ad);
            self->RewardedRegisterReloadHandler(ad);
        });
}

void AdsManager::RewardedRegisterReloadHandler(const std::shared_ptr<RewardedAd>& ad) {
    ad->fullScreenContentClosed.Subscribe([self = Self()] {
        if (!self) return;
        self->Log("Rewarded Ad full screen content closed.");
        self->RequestAndLoadRewardedAd();
    });
    ad->fullScreenContentFailed.Subscribe([self = Self()](const AdError& error) {
        if (!self) return;
        self->Log("Rewarded ad failed to open full screen content with error : " + error.ToString());
        self->RequestAndLoadRewardedAd();
    });
}

bool AdsManager::IsRewardedAdAvailable() {
    return rewardedAdView && rewardedAdView->CanShowAd();
}

void AdsManager::ShowRewardedAdWithSpecs(RewardType _type, int _rewardQuantity) {
    if (!IsRewardedAdAvailable()) {
        RequestAndLoadRewardedAd();
        return;
    }
    rewardType = _type;
    rewardAmount = _rewardQuantity;
    rewardedAdView->Show([self = Self()](const Reward&) {
        if (self) self->RewardAdAwardHandling();
    });
}

void AdsManager::RewardAdAwardHandling() {
    // Only the log line: the goods themselves are granted elsewhere, if at all.
    if (rewardType == RewardType::DOUBLEREWARD) Log(">>>>Rewarded Double!");
}

// Rewarded interstitial.

void AdsManager::RequestAndLoadRewardedInterstitialAd() {
    if (!IsAdmobInitialized()) return;
    if (rewardedInterstitialAdView) {
        rewardedInterstitialAdView->Destroy();
        rewardedInterstitialAdView.reset();
    }
    Log("Loading the rewarded Interstital ad.");
    network_->LoadRewardedInterstitial(
        rewardedInterstitialAdId, CreateAdRequest(),
        [self = Self()](std::shared_ptr<RewardedInterstitialAd> ad, std::optional<LoadAdError> error) {
            if (!self) {
                if (ad) ad->Destroy();
                return;
            }
            if (error || !ad) {
                if (ad) ad->Destroy();
                self->Log("rewarded interstitial ad failed to load an ad with error : " +
                          (error ? error->ToString() : std::string()));
                return;
            }
            self->Log("Rewarded interstitial ad loaded with response : " + ad->GetResponseInfo().ToString());
            Keep(self->rewardedInterstitialAdView, ad);
            self->RewardedInterstitalRegisterReloadHandler(ad);
        });
}

void AdsManager::RewardedInterstitalRegisterReloadHandler(const std::shared_ptr<RewardedInterstitialAd>& ad) {
    ad->fullScreenContentClosed.Subscribe([self = Self()] {
        if (!self) return;
        self->Log("Rewarded Iad full screen content closed.");
        self->RequestAndLoadRewardedInterstitialAd();
    });
    ad->fullScreenContentFailed.Subscribe([self = Self()](const AdError& error) {
        if (!self) return;
        self->Log("Rewarded Iad failed to open full screen content with error : " + error.ToString());
        self->RequestAndLoadRewardedInterstitialAd();
    });
}

bool AdsManager::IsRewardedInterstitialAdAvailable() {
    return rewardedInterstitialAdView && rewardedInterstitialAdView->CanShowAd();
}

void AdsManager::ShowRewardedInterstitialAdWithSpecs(RewardType _type, int _rewardQuantity) {
    if (!IsRewardedInterstitialAdAvailable()) {
        RequestAndLoadRewardedInterstitialAd();
        return;
    }
    rewardType = _type;
    rewardAmount = _rewardQuantity;
    rewardedInterstitialAdView->Show([self = Self()](const Reward&) {
        if (self) self->RewardAdAwardHandling();
    });
}

// App-open.

void AdsManager::RequestAndLoadOpenAd() {
    if (!IsAdmobInitialized()) return;
    if (appOpenAdView) {
        appOpenAdView->Destroy();
        appOpenAdView.reset();
    }
    Log("Loading the app open ad.");
    network_->LoadAppOpen(
        openAdId, screenOrientation, CreateAdRequest(),
        [self = Self()](std::shared_ptr<AppOpenAd> ad, std::optional<LoadAdError> error) {
            if (!self) {
                if (ad) ad->Destroy();
                return;
            }
            if (error || !ad) {
                if (ad) ad->Destroy();
                self->Log("app open ad failed to load an ad with error : " +
                          (error ? error->ToString() : std::string()));
                return;
            }
            self->Log("App open ad loaded with response : " + ad->GetResponseInfo().ToString());
            Keep(self->appOpenAdView, ad);
            self->appOpenExpireTime = Clock()().AddTicks(APPOPEN_TIMEOUT);
            self->RegisterReloadHandler(ad);
        });
}

void AdsManager::RegisterReloadHandler(const std::shared_ptr<AppOpenAd>& ad) {
    ad->fullScreenContentClosed.Subscribe([self = Self()] {
        if (!self) return;
        self->Log("App open ad full screen content closed.");
        self->RequestAndLoadOpenAd();
    });
    ad->fullScreenContentFailed.Subscribe([self = Self()](const AdError& error) {
        if (!self) return;
        self->Log("App open ad failed to open full screen content with error : " + error.ToString());
        self->RequestAndLoadOpenAd();
    });
}

bool AdsManager::IsOpenAdAvailable() {
    return appOpenAdView && appOpenAdView->CanShowAd() && Clock()() < appOpenExpireTime;
}

void AdsManager::OnAppStateChanged(AppState state) {
    Log(std::string("App State changed to : ") + AppStateName(state));
    if (state == AppState::Foreground && IsOpenAdAvailable()) ShowAppOpenAd();
}

void AdsManager::ShowAppOpenAd() {
    // The expiry time is the foreground path's concern only.
    if (!appOpenAdView || !appOpenAdView->CanShowAd()) {
        Log("App open ad is not ready yet.");
        return;
    }
    Log("Showing app open ad.");
    appOpenAdView->Show();
}

}  // namespace tamsolo

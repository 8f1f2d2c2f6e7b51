/*
 * Turns presses on the developer panel into calls on the shared ad manager. The handlers go
 * through WithManager, which looks up AdsManager::instance at the moment of the press, so the
 * component keeps no pointer or state of its own. No handler waits for a load or reports its
 * outcome, so loading and showing are separate presses. Reflection gets the handlers by name from
 * describe.
 */
#include "ads/test_ads_listner.h"

#include "ads/ads_manager.h"
#include "platform/engine/reflection.h"

namespace tamsolo {

namespace {
// A panel pressed without a manager in the scene does nothing rather than crash.
template <class F>
void WithManager(F f) {
    // The manager is passed on by reference, so the handlers need no null check of their own.
    if (AdsManager* ads = AdsManager::instance) f(*ads);
}
}  // namespace

// The strings are the registered names: renaming a C++ method leaves them as they are, and a
// handler missing from this chain is not registered.
void TestAdsListner::describe(Type<TestAdsListner>& t) {
    t.method<&TestAdsListner::Init>("Init")
        .method<&TestAdsListner::Admob_Destroy_Banner>("Admob_Destroy_Banner")
        .method<&TestAdsListner::Admob_LoadnShow_Banner>("Admob_LoadnShow_Banner")
        .method<&TestAdsListner::Admob_Load_IAD>("Admob_Load_IAD")
        .method<&TestAdsListner::Admob_Show_IAD>("Admob_Show_IAD")
        .method<&TestAdsListner::Admob_Load_RAD>("Admob_Load_RAD")
        .method<&TestAdsListner::Admob_Show_RAD>("Admob_Show_RAD")
        .method<&TestAdsListner::Admob_Load_RIAD>("Admob_Load_RIAD")
        .method<&TestAdsListner::Admob_Show_RIAD>("Admob_Show_RIAD")
        .method<&TestAdsListner::Admob_Load_OAD>("Admob_Load_OAD")
        .method<&TestAdsListner::Admob_Show_OAD>("Admob_Show_OAD");
}

void TestAdsListner::Init() {
    WithManager([](AdsManager& ads) { ads.Initialize(); });
}
void TestAdsListner::Admob_Destroy_Banner() {
    // Hides only: the view is kept for the next show.
    WithManager([](AdsManager& ads) { ads.HideBannerAd(); });
}
// Passes neither size nor position, unlike ShowBannerHandling, which gives both.
void TestAdsListner::Admob_LoadnShow_Banner() {
    WithManager([](AdsManager& ads) { ads.ShowLoadedBanner(); });
}
void TestAdsListner::Admob_Load_IAD() {
    WithManager([](AdsManager& ads) { ads.RequestAndLoadInterstitialAd(); });
}
void TestAdsListner::Admob_Show_IAD() {
    WithManager([](AdsManager& ads) { ads.ShowInterstitialAd(); });
}
void TestAdsListner::Admob_Load_RAD() {
    WithManager([](AdsManager& ads) { ads.RequestAndLoadRewardedAd(); });
}
void TestAdsListner::Admob_Show_RAD() {
    // The panel offers no choice of reward: both reward buttons pass FREECOINS and 100.
    WithManager([](AdsManager& ads) { ads.ShowRewardedAdWithSpecs(AdsManager::RewardType::FREECOINS, 100); });
}
void TestAdsListner::Admob_Load_RIAD() {
    // The panel's rewarded-interstitial load button loads the plain interstitial.
    WithManager([](AdsManager& ads) { ads.RequestAndLoadInterstitialAd(); });
}
void TestAdsListner::Admob_Show_RIAD() {
    WithManager([](AdsManager& ads) {
        ads.ShowRewardedInterstitialAdWithSpecs(AdsManager::RewardType::FREECOINS, 100);
    });
}
void TestAdsListner::Admob_Load_OAD() {
    WithManager([](AdsManager& ads) { ads.RequestAndLoadOpenAd(); });
}
void TestAdsListner::Admob_Show_OAD() {
    WithManager([](AdsManager& ads) { ads.ShowAppOpenAd(); });
}

}  // namespace tamsolo

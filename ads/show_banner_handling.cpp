#include "ads/show_banner_handling.h"

#include "ads/ads_manager.h"
#include "platform/engine/reflection.h"

namespace tamsolo {

void ShowBannerHandling::describe(Type<ShowBannerHandling>& t) {
    t.field("pos", &ShowBannerHandling::pos);
}

void ShowBannerHandling::OnEnable() {
    if (AdsManager* ads = AdsManager::instance) ads->ShowBannerWithSpecs(AdSize::Banner(), pos);
}

void ShowBannerHandling::OnDisable() {
    // Screens are disabled while the app shuts down, when the manager may be gone already.
    try {
        if (AdsManager* ads = AdsManager::instance) ads->HideBannerAd();
    } catch (...) {
    }
}

}  // namespace tamsolo

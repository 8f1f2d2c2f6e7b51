#include "core/interruption_policy.h"

#include <memory>

#include "ads/ads_manager.h"
#include "audio/sound_manager.h"
#include "core/game_manager.h"
#include "core/toolbox.h"
#include "persistence/db.h"
#include "platform/engine/world.h"
#include "platform/sdk/interstitial_ad.h"

namespace tamsolo {

InterruptionPolicy& InterruptionPolicy::Current() {
    return World::Current().services().Get<InterruptionPolicy>();
}

double InterruptionPolicy::Delay() {
    DB* db = Toolbox::DB();
    if (!db) return 0;
    const double delay = db->CurrentAppSettings().showAdDelay;
    return delay > 0 ? delay : 0;
}

bool InterruptionPolicy::Due() const {
    const double now = AdsManager::SessionClock()();
    const double delay = Delay();
    return now >= delay && (!last_ || now - *last_ >= delay);
}

void InterruptionPolicy::Interrupted() {
    last_ = AdsManager::SessionClock()();
}

namespace {
void HoldVoicesUntilClosed(SoundManager& voices, const std::shared_ptr<InterstitialAd>& ad) {
    auto over = std::make_shared<bool>(false);
    ad->fullScreenContentClosed.Subscribe([over] { *over = true; });
    ad->fullScreenContentFailed.Subscribe([over](const AdError&) { *over = true; });
    std::weak_ptr<InterstitialAd> shown = ad;
    voices.HoldVoicesWhile([over, shown] { return !*over && !shown.expired(); });
}

bool IsReviewCount(int start) {
    return start == 5 || start == 15 || start == 30;
}
}  // namespace

void InterruptionPolicy::AtActivityStart(int sessionStart, int lifetimeStart) {
    GameManager* gm = Toolbox::GameManager();
    DB* db = Toolbox::DB();
    SoundManager* voices = Toolbox::Soundmanager();
    if (gm && db && Due() && db->CurrentAppSettings().IsCrossPromotionAdIndex(sessionStart)) {
        Ref<GameObject> popup(gm->Instantiate_CrossPromotionListner());
        if (popup) {
            Interrupted();
            // The activity's title waits until the popup over it has closed, so the child hears it.
            if (voices) voices->HoldVoicesWhile([popup] { return popup && !popup->IsDestroyPending(); });
            return;
        }
    }
    // The review prompt at its counts, when nothing came with this start.
    if (gm && IsReviewCount(lifetimeStart) && ReviewDue()) {
        gm->ShowInGameReviewDialogue();
        Interrupted();
    }
    // Asked even when paced, so that a slot left empty by a failed load is filled for a later start.
    if (AdsManager* ads = AdsManager::instance) {
        std::shared_ptr<InterstitialAd> ad = ads->interstitialAdView;
        const int shownBefore = ads->interstitialsShown;
        ads->ShowInterstitialAd();
        if (ads->interstitialsShown != shownBefore) {
            Interrupted();
            if (voices && ad) HoldVoicesUntilClosed(*voices, ad);
        }
    }
}

}  // namespace tamsolo

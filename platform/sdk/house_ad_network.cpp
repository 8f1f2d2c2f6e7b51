/*
 * Runs desktop ads as timed steps on one queue: Schedule adds a step, and Tick, driven by the
 * pump, counts it down and runs it. A load settles its outcome and ad id when called and reports
 * them after the latency. At most one full-screen ad is up at a time: BeginFullScreen claims the
 * screen, OfferClose enables the close button, and PressClose or EndFullScreen frees the screen
 * again. Callbacks given to the presenter hold weak pointers, so they do nothing once the network
 * is gone.
 */
#include "platform/sdk/house_ad_network.h"

#include <algorithm>

#include "platform/engine/world.h"
#include "platform/sdk/house_ad_pump.h"
#include "platform/sdk/house_banner_view.h"
#include "platform/sdk/house_full_screen_ad.h"

namespace tamsolo {

HouseAdNetwork::HouseAdNetwork(Settings settings, std::shared_ptr<HouseAdPresenter> presenter)
    : settings_(settings), presenter_(std::move(presenter)) {}

HouseAdNetwork::~HouseAdNetwork() {
    if (HouseAdPump* pump = pump_.get()) pump->network.reset();
}

// Without a current world this does nothing, and steps stay queued until a later call finds a
// world and makes the pump. The object is kept across scene loads so that pending completions
// survive them.
void HouseAdNetwork::EnsurePump() {
    if (pump_) return;
    World* world = World::CurrentOrNull();
    if (!world) return;
    GameObject* object = world->CreateObject("HouseAds");
    world->DontDestroyOnLoad(object);
    auto* pump = object->AddComponent<HouseAdPump>();
    pump->network = weak_from_this();
    pump_ = pump;
}

void HouseAdNetwork::Initialize(std::function<void(const InitializationStatus&)> completed) {
    EnsurePump();
    Schedule(settings_.initLatency, [completed = std::move(completed)] {
        if (completed) completed(InitializationStatus{});
    });
}

std::shared_ptr<BannerView> HouseAdNetwork::CreateBannerView(const std::string& unitId, AdSize size,
                                                             AdPosition position) {
    EnsurePump();
    return std::make_shared<HouseBannerView>(weak_from_this(), NextAdId(), unitId, size, position,
                                             settings_.bannerVisibleOnLoad);
}

template <class Ad>
void HouseAdNetwork::LoadFullScreen(AdFormat format, const std::string& unitId, LoadCallback<Ad> done) {
    EnsurePump();
    bool valid = IsValidUnitId(unitId);
    // The && stops at an invalid identifier, so such a load uses up no fill credit and the pattern
    // of later fills stays the same.
    bool fills = valid && NextLoadFills();
    int id = NextAdId();
    // The step is stored in this network's own queue; a shared pointer in it would make the
    // network keep itself alive.
    std::weak_ptr<HouseAdNetwork> weak = weak_from_this();
    Schedule(settings_.loadLatency, [weak, format, unitId, valid, fills, id, done = std::move(done)] {
        if (!done) return;
        if (!fills) {
            LoadAdError error;
            error.code = valid ? 3 : 1;
            error.domain = "house-ads";
            error.message = valid ? "no fill" : "invalid ad unit identifier \"" + unitId + "\"";
            done(nullptr, error);
            return;
        }
        done(std::make_shared<Ad>(weak, format, id, unitId), std::nullopt);
    });
}

void HouseAdNetwork::LoadInterstitial(const std::string& unitId, const AdRequest&,
                                      LoadCallback<InterstitialAd> done) {
    // The generic lambda lets the concrete ad pointer convert to the InterstitialAd pointer that
    // the caller's callback takes.
    LoadFullScreen<HouseInterstitialAd>(AdFormat::Interstitial, unitId,
                                        [done = std::move(done)](auto ad, auto error) { done(ad, error); });
}

void HouseAdNetwork::LoadRewarded(const std::string& unitId, const AdRequest&,
                                  LoadCallback<RewardedAd> done) {
    LoadFullScreen<HouseRewardedAd>(AdFormat::Rewarded, unitId,
                                    [done = std::move(done)](auto ad, auto error) { done(ad, error); });
}

void HouseAdNetwork::LoadRewardedInterstitial(const std::string& unitId, const AdRequest&,
                                              LoadCallback<RewardedInterstitialAd> done) {
    LoadFullScreen<HouseRewardedInterstitialAd>(
        AdFormat::RewardedInterstitial, unitId,
        [done = std::move(done)](auto ad, auto error) { done(ad, error); });
}

void HouseAdNetwork::LoadAppOpen(const std::string& unitId, ScreenOrientation, const AdRequest&,
                                 LoadCallback<AppOpenAd> done) {
    // The cards fit any orientation, so the orientation changes nothing here.
    LoadFullScreen<HouseAppOpenAd>(AdFormat::AppOpen, unitId,
                                   [done = std::move(done)](auto ad, auto error) { done(ad, error); });
}

AppStateNotifier& HouseAdNetwork::appState() {
    EnsurePump();
    return appState_;
}

void HouseAdNetwork::Tick(float seconds) {
    uint64_t limit = nextSequence_;
    std::vector<std::function<void()>> due;
    for (Pending& p : pending_) {
        // With a delay of 0.5 and ticks of 0.25, remaining goes to 0.25 and then 0, so the step
        // runs on the second tick. The small tolerance in isDue absorbs float rounding that would
        // cost an extra tick.
        if (p.sequence < limit) p.remaining -= seconds;
    }
    // Due steps in the order they were scheduled; taken out first, as a step may schedule more.
    auto isDue = [limit](const Pending& p) { return p.sequence < limit && p.remaining <= 1e-6f; };
    for (Pending& p : pending_) {
        if (isDue(p)) due.push_back(std::move(p.step));
    }
    // Moving the step out left sequence and remaining untouched, so isDue picks exactly the
    // entries collected above.
    std::erase_if(pending_, isDue);
    for (auto& step : due)
        step();
}

void HouseAdNetwork::Schedule(float delay, std::function<void()> step) {
    // A negative delay counts as 0. Even then the step waits for a tick and does not run inside
    // this call.
    pending_.push_back({std::max(delay, 0.0f), nextSequence_++, std::move(step)});
}

bool HouseAdNetwork::NextLoadFills() {
    fillCredit_ += std::clamp(static_cast<double>(settings_.fillRate), 0.0, 1.0);
    if (fillCredit_ < 1.0 - 1e-9) return false;
    fillCredit_ -= 1.0;
    return true;
}

bool HouseAdNetwork::IsValidUnitId(std::string_view unitId) {
    constexpr std::string_view prefix = "ca-app-pub-";
    if (unitId.substr(0, prefix.size()) != prefix) return false;
    std::string_view rest = unitId.substr(prefix.size());
    size_t slash = rest.find('/');
    // Empty parts are refused here because all_of is true for an empty range: "ca-app-pub-12/"
    // would otherwise pass. A second slash fails later, as a non-digit.
    if (slash == std::string_view::npos || slash == 0 || slash + 1 == rest.size()) return false;
    auto digits = [](std::string_view s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    return digits(rest.substr(0, slash)) && digits(rest.substr(slash + 1));
}

std::string HouseAdNetwork::CardFor(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "Ads/banner";
        case AdFormat::Interstitial:
            return "Ads/interstitial";
        case AdFormat::Rewarded:
            return "Ads/rewarded";
        case AdFormat::RewardedInterstitial:
            return "Ads/rewarded_interstitial";
        case AdFormat::AppOpen:
            return "Ads/app_open";
    }
    return "Ads/interstitial";
}

bool HouseAdNetwork::BeginFullScreen(int id, AdFormat format, std::function<void()> close,
                                     std::function<void()> clicked) {
    // Id 0 means a free screen; NextAdId starts at 1, so no ad has it. A refusal leaves the
    // showing ad's state and callbacks as they were.
    if (showingId_ != 0) return false;
    showingId_ = id;
    closeOffered_ = false;
    closeAction_ = std::move(close);
    clickAction_ = std::move(clicked);
    if (presenter_) {
        std::weak_ptr<HouseAdNetwork> weak = weak_from_this();
        presenter_->ShowFullScreen(id, format, CardFor(format), [weak] {
            if (auto n = weak.lock()) n->PressFullScreenAd();
        });
    }
    return true;
}

void HouseAdNetwork::OfferClose(int id) {
    // Drops an offer that comes after its ad has left the screen, and a repeated one, so the
    // presenter is asked for one button per showing.
    if (showingId_ != id || closeOffered_) return;
    closeOffered_ = true;
    if (presenter_) {
        std::weak_ptr<HouseAdNetwork> weak = weak_from_this();
        presenter_->ShowCloseButton(id, [weak] {
            if (auto n = weak.lock()) n->PressClose();
        });
    }
}

bool HouseAdNetwork::PressClose() {
    if (showingId_ == 0 || !closeOffered_) return false;
    // Taken out first because EndFullScreen clears closeAction_. It runs last, when the screen is
    // already free, so a close handler can begin another full-screen ad.
    auto close = std::move(closeAction_);
    EndFullScreen(showingId_);
    if (close) close();
    return true;
}

bool HouseAdNetwork::PressFullScreenAd() {
    if (showingId_ == 0) return false;
    // A click leaves the ad up and its action in place, so it can be clicked again.
    if (clickAction_) clickAction_();
    return true;
}

void HouseAdNetwork::EndFullScreen(int id) {
    // An ad that is not on screen cannot take down the one that is. The test for 0 matters when
    // nothing shows, as id 0 would then match.
    if (showingId_ != id || id == 0) return;
    if (presenter_) presenter_->HideFullScreen(id);
    showingId_ = 0;
    closeOffered_ = false;
    closeAction_ = nullptr;
    clickAction_ = nullptr;
}

}  // namespace tamsolo

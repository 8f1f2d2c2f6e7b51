/*
 * Runs a house banner's life: a load request is answered after the configured latency through the
 * network's schedule, and a filled load goes to the network's presenter if the view is visible.
 * Show and a finished load both lead to Present, so the two can come in either order. The network
 * is held weakly, and steps that need it first check that it still exists. Destroying is final:
 * its flag turns later loads, shows and pending callbacks into no-ops.
 */
#include "platform/sdk/house_banner_view.h"

namespace tamsolo {

HouseBannerView::HouseBannerView(std::weak_ptr<HouseAdNetwork> network, int id, std::string unitId,
                                 AdSize size, AdPosition position, bool visible)
    : network_(std::move(network)),
      id_(id),
      unitId_(std::move(unitId)),
      size_(size),
      position_(position),
      visible_(visible) {}

void HouseBannerView::LoadAd(const AdRequest&) {
    auto network = network_.lock();
    if (!network || destroyed_) return;
    // Only the latest load counts, as a view shows one ad at a time.
    int generation = ++loadGeneration_;
    // Settled at request time, not when the callback runs; an invalid id does not use up a
    // NextLoadFills answer.
    bool valid = HouseAdNetwork::IsValidUnitId(unitId_);
    bool fills = valid && network->NextLoadFills();
    auto self = shared_from_this();
    network->Schedule(network->settings().loadLatency, [self, generation, valid, fills] {
        // Two quick loads get generations 1 and 2; the first callback finds 1 != 2 and ends
        // without an event.
        if (self->destroyed_ || generation != self->loadGeneration_) return;
        if (!fills) {
            LoadAdError error;
            error.code = valid ? 3 : 1;
            error.domain = "house-ads";
            error.message = valid ? "no fill" : "invalid ad unit identifier \"" + self->unitId_ + "\"";
            self->loadFailed.Emit(error);
            // loaded_ is left as it was, so an ad from an earlier load stays usable.
            return;
        }
        self->loaded_ = true;
        self->impressionSent_ = false;
        self->loaded.Emit();
        // Read after the handlers ran, as one of them may have hidden the view.
        if (self->visible_) self->Present();
    });
}

void HouseBannerView::Show() {
    if (destroyed_) return;
    visible_ = true;
    if (loaded_) Present();
}

void HouseBannerView::Hide() {
    if (destroyed_) return;
    visible_ = false;
    if (auto network = network_.lock(); network && network->presenter())
        network->presenter()->HideBanner(id_);
}

void HouseBannerView::Destroy() {
    if (destroyed_) return;
    // Must precede the flag: Hide does nothing once destroyed_ is set.
    Hide();
    destroyed_ = true;
    loaded.Clear();
    loadFailed.Clear();
    paid.Clear();
    impressionRecorded.Clear();
    clicked.Clear();
}

ResponseInfo HouseBannerView::GetResponseInfo() const {
    if (!loaded_) return {};
    return {"house-" + std::to_string(id_), "house ads, " + HouseAdNetwork::CardFor(AdFormat::Banner)};
}

void HouseBannerView::Present() {
    auto network = network_.lock();
    if (!network || destroyed_) return;
    if (network->presenter()) {
        std::weak_ptr<HouseBannerView> weak = weak_from_this();
        network->presenter()->ShowBanner(id_, HouseAdNetwork::CardFor(AdFormat::Banner), size_, position_,
                                         [weak] {
                                             if (auto view = weak.lock(); view && !view->destroyed_)
                                                 view->clicked.Emit();
                                         });
    }
    // One impression per load: hiding and showing again presents the same ad without a second one.
    if (impressionSent_) return;
    impressionSent_ = true;
    auto self = shared_from_this();
    network->Schedule(0, [self] {
        if (self->destroyed_) return;
        self->impressionRecorded.Emit();
        self->paid.Emit(AdValue{0, "USD"});
    });
}

}  // namespace tamsolo

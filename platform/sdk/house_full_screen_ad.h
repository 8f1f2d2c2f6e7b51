/*
 * Carries a loaded full-screen ad through its one showing, with the common steps in a template and
 * four thin classes that fit it to the ad interfaces. Show leads to BeginShow, which either
 * schedules a failure event or takes the screen, schedules the opening events and, after a delay,
 * grants the reward and offers the close button. Closing ends in Finish, which schedules the
 * closed event. The state field guards these steps and moves from ready through showing to spent;
 * destroyed can follow any of them and is final.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "platform/sdk/app_open_ad.h"
#include "platform/sdk/house_ad_network.h"
#include "platform/sdk/interstitial_ad.h"
#include "platform/sdk/rewarded_ad.h"
#include "platform/sdk/rewarded_interstitial_ad.h"

namespace tamsolo {

/// One loaded house ad of a full-screen format: shown once, then spent. Events go through the network's
/// schedule so that none runs inside the call that caused it.
template <class Base>
class HouseFullScreenAd : public Base, public std::enable_shared_from_this<HouseFullScreenAd<Base>> {
public:
    HouseFullScreenAd(std::weak_ptr<HouseAdNetwork> network, AdFormat format, int id, std::string unitId)
        : network_(std::move(network)), format_(format), id_(id), unitId_(std::move(unitId)) {}

    // Looks at this ad alone: it can be true while another ad holds the screen, and showing then
    // fails with code 6.
    bool CanShowAd() const override { return state_ == State::Ready; }
    void Destroy() override {
        if (state_ == State::Showing) {
            if (auto network = network_.lock()) network->EndFullScreen(id_);
        }
        state_ = State::Destroyed;
        // Dropping the handlers is what makes a destroyed ad silent.
        this->fullScreenContentOpened.Clear();
        this->fullScreenContentClosed.Clear();
        this->fullScreenContentFailed.Clear();
        this->paid.Clear();
        this->impressionRecorded.Clear();
        this->clicked.Clear();
    }
    ResponseInfo GetResponseInfo() const override {
        return {"house-" + std::to_string(id_), "house ads, " + HouseAdNetwork::CardFor(format_)};
    }
    int id() const { return id_; }
    bool destroyed() const { return state_ == State::Destroyed; }

protected:
    void BeginShow(std::function<void(const Reward&)> earned) {
        auto network = network_.lock();
        if (!network) return;
        auto self = this->shared_from_this();
        AdError refusal{0, "house-ads", ""};
        // The ad's own state is checked first, so a spent ad reports code 4 even when the failShow
        // setting is on.
        if (state_ != State::Ready) {
            refusal = {4, "house-ads",
                       state_ == State::Destroyed ? "the ad was destroyed" : "the ad was shown already"};
        } else if (network->settings().failShow) {
            refusal = {5, "house-ads", "showing failed (test setting)"};
        } else if (network->IsShowingFullScreen()) {
            refusal = {6, "house-ads", "another ad is on screen"};
        }
        // An empty message means no refusal, so each refusal above needs a text. The state is
        // untouched: a Ready ad that was refused can be shown later.
        if (!refusal.message.empty()) {
            network->Schedule(0, [self, refusal] { self->fullScreenContentFailed.Emit(refusal); });
            return;
        }

        // Set before the network gets the callbacks, since Finish ignores a close in any other
        // state.
        state_ = State::Showing;
        // The callbacks given to the network hold the ad weakly; the scheduled steps below hold it
        // strongly, so it lives until they have run.
        std::weak_ptr<HouseFullScreenAd> weak = self;
        network->BeginFullScreen(
            id_, format_,
            [weak] {
                if (auto ad = weak.lock()) ad->Finish();
            },
            [weak] {
                if (auto ad = weak.lock()) ad->clicked.Emit();
            });
        network->Schedule(0, [self] {
            self->fullScreenContentOpened.Emit();
            self->impressionRecorded.Emit();
            self->paid.Emit(AdValue{0, "USD"});
        });
        // A setting of 8 waits 5 seconds, and a negative one waits 0.
        float delay = std::clamp(network->settings().closeButtonDelay, 0.0f, 5.0f);
        network->Schedule(delay, [self, earned = std::move(earned)] {
            // An ad destroyed during the delay grants no reward and offers no close button.
            if (self->state_ != State::Showing) return;
            // Granted before the close button is offered, so pressing that button cannot forfeit
            // it. The handler is empty for formats without a reward.
            if (earned) earned(Reward{"reward", 1});
            if (auto n = self->network_.lock()) n->OfferClose(self->id_);
        });
    }

private:
    enum class State { Ready, Showing, Spent, Destroyed };

    void Finish() {
        // A repeated close, or one after Destroy, sends no second closed event.
        if (state_ != State::Showing) return;
        state_ = State::Spent;
        auto self = this->shared_from_this();
        if (auto network = network_.lock())
            network->Schedule(0, [self] { self->fullScreenContentClosed.Emit(); });
    }

    std::weak_ptr<HouseAdNetwork> network_;
    AdFormat format_;
    int id_;
    std::string unitId_;
    State state_ = State::Ready;
};

class HouseInterstitialAd final : public HouseFullScreenAd<InterstitialAd> {
public:
    using HouseFullScreenAd::HouseFullScreenAd;
    void Show() override { BeginShow({}); }
};

class HouseRewardedAd final : public HouseFullScreenAd<RewardedAd> {
public:
    using HouseFullScreenAd::HouseFullScreenAd;
    void Show(std::function<void(const Reward&)> earned) override { BeginShow(std::move(earned)); }
};

class HouseRewardedInterstitialAd final : public HouseFullScreenAd<RewardedInterstitialAd> {
public:
    using HouseFullScreenAd::HouseFullScreenAd;
    void Show(std::function<void(const Reward&)> earned) override { BeginShow(std::move(earned)); }
};

class HouseAppOpenAd final : public HouseFullScreenAd<AppOpenAd> {
public:
    using HouseFullScreenAd::HouseFullScreenAd;
    void Show() override { BeginShow({}); }
};

}  // namespace tamsolo

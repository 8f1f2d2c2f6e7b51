#pragma once

#include <functional>

#include "platform/sdk/full_screen_ad.h"

namespace tamsolo {

class RewardedInterstitialAd : public FullScreenAd {
public:
    /// `earned` runs once the user has watched enough to earn the reward, before the ad closes.
    virtual void Show(std::function<void(const Reward&)> earned) = 0;
};

}  // namespace tamsolo

/*
 * Interface of a full-screen ad shown without a reward callback.
 */
#pragma once

#include "platform/sdk/full_screen_ad.h"

namespace tamsolo {

class InterstitialAd : public FullScreenAd {
public:
    virtual void Show() = 0;
};

}  // namespace tamsolo

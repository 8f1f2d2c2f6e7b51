#pragma once

#include <functional>
#include <string>

#include "platform/sdk/ad_types.h"

namespace tamsolo {

/// Draws the house network's ads. The network decides what is on screen and when; a presenter only
/// shows it and reports presses through the callbacks it was handed. `card` is a sprite resource path.
class HouseAdPresenter {
public:
    virtual ~HouseAdPresenter() = default;

    /// Puts banner `id` on screen (or leaves it there) at `position`, `size` in reference pixels.
    virtual void ShowBanner(int id, const std::string& card, AdSize size, AdPosition position,
                            std::function<void()> clicked) = 0;
    virtual void HideBanner(int id) = 0;
    /// Covers the screen with ad `id`; the close button is not up yet.
    virtual void ShowFullScreen(int id, AdFormat format, const std::string& card,
                                std::function<void()> clicked) = 0;
    virtual void ShowCloseButton(int id, std::function<void()> close) = 0;
    virtual void HideFullScreen(int id) = 0;
};

}  // namespace tamsolo

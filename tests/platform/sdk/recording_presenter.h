/*
 * Takes the place of the drawing side of the house ads, so that tests can see what was asked for
 * and act as the user. Each call is written to the journal first and then applied to the banners
 * or the full screen. The callbacks handed over are kept, and a test presses a button by calling
 * them.
 */
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/sdk/house_ad_presenter.h"

namespace tamsolo::test {

/// Keeps what the house network asked to draw: a journal of calls and what is on screen now.
class RecordingPresenter : public HouseAdPresenter {
public:
    struct Banner {
        std::string card;
        AdSize size;
        AdPosition position;
        std::function<void()> clicked;
    };
    struct FullScreen {
        // Stays 0 while nothing is on screen.
        int id = 0;
        AdFormat format = AdFormat::Interstitial;
        std::string card;
        bool closeUp = false;
        std::function<void()> clicked;
        std::function<void()> close;
    };

    void ShowBanner(int id, const std::string& card, AdSize size, AdPosition position,
                    std::function<void()> clicked) override {
        journal.push_back("banner " + std::to_string(id) + " at " + AdPositionName(position));
        // A second call with the same id replaces the earlier banner.
        banners[id] = {card, size, position, std::move(clicked)};
    }
    void HideBanner(int id) override {
        journal.push_back("hide banner " + std::to_string(id));
        banners.erase(id);
    }
    void ShowFullScreen(int id, AdFormat format, const std::string& card,
                        std::function<void()> clicked) override {
        journal.push_back("full screen " + std::to_string(id) + " " + card);
        // A new ad replaces the one before and starts without a close button; close stays empty
        // until ShowCloseButton.
        fullScreen = {id, format, card, false, std::move(clicked), nullptr};
    }
    void ShowCloseButton(int id, std::function<void()> close) override {
        journal.push_back("close button " + std::to_string(id));
        // A call for an ad no longer on screen is journalled but changes nothing.
        if (fullScreen.id == id) {
            fullScreen.closeUp = true;
            fullScreen.close = std::move(close);
        }
    }
    void HideFullScreen(int id) override {
        journal.push_back("hide full screen " + std::to_string(id));
        if (fullScreen.id == id) fullScreen = {};
    }

    std::vector<std::string> journal;
    std::map<int, Banner> banners;
    FullScreen fullScreen;
};

}  // namespace tamsolo::test

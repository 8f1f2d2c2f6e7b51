#pragma once

#include <map>

#include "platform/engine/game_object.h"
#include "platform/sdk/house_ad_presenter.h"

namespace tamsolo {

/// Draws house ads with the engine's UI on a canvas of its own above every other (sortingOrder
/// SortingOrder), kept across scene changes: banners at their positions, full-screen ads over a shade that
/// takes every touch, and their close button. A new world gets a new canvas on first use.
class UiHouseAdPresenter final : public HouseAdPresenter {
public:
    static constexpr int SortingOrder = 32000;
    /// Canvas units per banner unit: the 1080-tall design shows a 320×50 banner as 640×100.
    float bannerScale = 2.0f;
    /// Side of the close button, in canvas units: big enough for a grown-up's thumb.
    float closeButtonSize = 150.0f;
    /// How far the close button keeps from the screen's edges, in canvas units: out of the extreme
    /// corner, where a phone's rounded corner or case hides it.
    float closeButtonInset = 110.0f;

    void ShowBanner(int id, const std::string& card, AdSize size, AdPosition position,
                    std::function<void()> clicked) override;
    void HideBanner(int id) override;
    void ShowFullScreen(int id, AdFormat format, const std::string& card,
                        std::function<void()> clicked) override;
    void ShowCloseButton(int id, std::function<void()> close) override;
    void HideFullScreen(int id) override;

    /// The canvas object, made in the current world if needed; nullptr without a world.
    GameObject* Root();
    GameObject* banner(int id) const;
    GameObject* fullScreen() const { return fullScreen_.get(); }

private:
    Ref<GameObject> root_;
    std::map<int, Ref<GameObject>> banners_;
    Ref<GameObject> fullScreen_;
    int fullScreenId_ = 0;
};

}  // namespace tamsolo

/*
 * Holds the state of one banner in a few flags: a filled load sets loaded, Show and Hide switch
 * visible, and Destroy sets destroyed for good. Instances must be owned by a shared_ptr, because
 * loading and presenting take shared and weak pointers to the view itself.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/sdk/banner_view.h"
#include "platform/sdk/house_ad_network.h"

namespace tamsolo {

/// A house banner: loads after the network's latency, then sits at its position while visible.
class HouseBannerView final : public BannerView, public std::enable_shared_from_this<HouseBannerView> {
public:
    HouseBannerView(std::weak_ptr<HouseAdNetwork> network, int id, std::string unitId, AdSize size,
                    AdPosition position, bool visible);

    void LoadAd(const AdRequest& request) override;
    void Show() override;
    void Hide() override;
    void Destroy() override;
    ResponseInfo GetResponseInfo() const override;

    int id() const { return id_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    bool isLoaded() const { return loaded_; }
    bool isVisible() const { return visible_; }
    bool isDestroyed() const { return destroyed_; }
    /// On screen: loaded, visible and not destroyed.
    bool isOnScreen() const { return loaded_ && visible_ && !destroyed_; }

private:
    void Present();

    // Weak, so a view does not keep the network alive.
    std::weak_ptr<HouseAdNetwork> network_;
    int id_;
    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    bool visible_;
    bool loaded_ = false;
    bool destroyed_ = false;
    bool impressionSent_ = false;
    // Number of the latest load; a callback that carries an older number is ignored.
    int loadGeneration_ = 0;
};

}  // namespace tamsolo

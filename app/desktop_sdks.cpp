/*
 * Fills the ad, analytics and bridge slots of the platform layer with their desktop versions, each
 * passed in a shared_ptr. The settings reach only the ad network, together with the presenter it
 * is given.
 */
#include "app/desktop_sdks.h"

#include <memory>

#include "ads/ui_house_ad_presenter.h"
#include "platform/sdk/ad_network.h"
#include "platform/sdk/desktop_analytics_sdk.h"
#include "platform/sdk/desktop_android_bridge.h"

namespace tamsolo {

void InstallDesktopSdks(const HouseAdSettings& ads) {
    AdNetwork::Install(std::make_shared<HouseAdNetwork>(ads, std::make_shared<UiHouseAdPresenter>()));
    AnalyticsSdk::Install(std::make_shared<DesktopAnalyticsSdk>());
    AndroidBridge::Install(std::make_shared<DesktopAndroidBridge>());
}

}  // namespace tamsolo

/*
 * Makes the ads components and the reward type enum known to the reflection system under fixed
 * names. One call does it all, starting with the SDK's own types, then the enum, and last the
 * three component types.
 */
#include "ads/register_ads_types.h"

#include "ads/ads_manager.h"
#include "ads/show_banner_handling.h"
#include "ads/test_ads_listner.h"
#include "platform/engine/reflection.h"
#include "platform/sdk/register_sdk_types.h"

namespace tamsolo {

void RegisterAdsTypes() {
    RegisterSdkTypes();
    RegisterEnum<AdsManager::RewardType>({{"FREECOINS", AdsManager::RewardType::FREECOINS},
                                          {"DOUBLEREWARD", AdsManager::RewardType::DOUBLEREWARD},
                                          {"SKIPLEVEL", AdsManager::RewardType::SKIPLEVEL}});
    RegisterType<AdsManager>("AdsManager");
    RegisterType<ShowBannerHandling>("ShowBannerHandling");
    RegisterType<TestAdsListner>("TestAdsListner");
}

}  // namespace tamsolo

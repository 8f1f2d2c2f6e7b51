/*
 * Registers the ad enumerations, then the pump component under the name "HouseAdPump".
 */
#include "platform/sdk/register_sdk_types.h"

#include "platform/sdk/ad_types.h"
#include "platform/sdk/house_ad_pump.h"

namespace tamsolo {

void RegisterSdkTypes() {
    RegisterAdEnums();
    RegisterType<HouseAdPump>("HouseAdPump");
}

}  // namespace tamsolo

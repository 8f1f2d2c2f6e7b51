#pragma once

#include "platform/sdk/house_ad_network.h"

namespace tamsolo {

/// The desktop stand-ins for the platform's SDKs, installed in the current world at start-up: the house
/// ad network drawn with the UI, the analytics service that logs, and the bridge that shares by mail
/// link. They go with the world.
void InstallDesktopSdks(const HouseAdSettings& ads);

}  // namespace tamsolo

#pragma once

#include "platform/sdk/house_ad_network.h"

namespace tamsolo {

/// The desktop stand-ins for the platform's SDKs, installed by the app at start-up: the house ad
/// network drawn with the UI, the analytics service that logs, and the bridge that shares by mail link.
void InstallDesktopSdks(const HouseAdSettings& ads);
/// Takes them out again (end of a run or a test).
void UninstallSdks();

}  // namespace tamsolo

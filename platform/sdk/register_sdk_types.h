#pragma once

namespace tamsolo {

/// Makes the ad enumerations and the house network's pump known to templates.
void RegisterSdkTypes();

}  // namespace tamsolo

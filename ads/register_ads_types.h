#pragma once

namespace tamsolo {

/// Makes the ad manager, the banner handling, the developer panel and the ad enumerations known to
/// templates.
void RegisterAdsTypes();

}  // namespace tamsolo

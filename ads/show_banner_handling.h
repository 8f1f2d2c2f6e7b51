#pragma once

#include "platform/engine/component.h"
#include "platform/sdk/ad_types.h"

namespace tamsolo {

/// Shows the banner at `pos` while the screen it sits on is enabled.
class ShowBannerHandling : public Component {
public:
    AdPosition pos = AdPosition::Top;

    static void describe(Type<ShowBannerHandling>& t);
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tamsolo

#pragma once

#include "platform/engine/component.h"

namespace tamsolo {

/// Clips everything below its object to the object's rectangle (its screen bounding box): children drawn
/// outside it are cut, and pointers outside it do not hit them. Masks inside masks clip to the overlap.
class Mask : public Component {
public:
    static void describe(Type<Mask>& t);

    /// Whether a graphic on the mask's own object is drawn (it takes ray casts either way).
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool value);

    void OnEnable() override;
    void OnDisable() override;

private:
    bool showMaskGraphic_ = true;
};

}  // namespace tamsolo

#pragma once

#include "platform/engine/component.h"

namespace tamsolo {

/// Overrides what a layout group takes as this child's size, or leaves the child out of the layout.
/// A negative preferred size means "not set" (the child's own size, or its group's, counts).
class LayoutElement : public Component {
public:
    static void describe(Type<LayoutElement>& t);

    bool ignoreLayout = false;
    float preferredWidth = -1;
    float preferredHeight = -1;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tamsolo

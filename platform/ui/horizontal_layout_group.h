#pragma once

#include "platform/ui/horizontal_or_vertical_layout_group.h"

namespace tamsolo {

/// Children in a row, left to right, in child order.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    static void describe(Type<HorizontalLayoutGroup>& t) { t.inherits<HorizontalOrVerticalLayoutGroup>(); }
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

}  // namespace tamsolo

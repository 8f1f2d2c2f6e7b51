#pragma once

#include "platform/ui/horizontal_or_vertical_layout_group.h"

namespace tamsolo {

/// Children in a column, top to bottom, in child order.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    static void describe(Type<VerticalLayoutGroup>& t) { t.inherits<HorizontalOrVerticalLayoutGroup>(); }
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace tamsolo

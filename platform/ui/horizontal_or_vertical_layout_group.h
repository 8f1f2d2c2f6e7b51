#pragma once

#include "platform/ui/layout_group.h"

namespace tamsolo {

/// Places the children one after another along one axis, `spacing` apart. With childControlWidth (or
/// Height) the group sets the children's sizes to their preferred sizes, and with childForceExpand also
/// shares out the free space; without it the children keep their sizes.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    static void describe(Type<HorizontalOrVerticalLayoutGroup>& t);

    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    glm::vec2 PreferredSize() const override;
    void SetLayout() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
};

}  // namespace tamsolo

/*
 * Arranges children in a single line, with the same code for rows and columns: main is the vector
 * index of the axis the line runs along, cross the other. PreferredSize adds up what the children
 * ask for, while SetLayout fits them to the current rectangle and places them. On an axis the
 * group does not control, both use a child's current size instead of its preferred one.
 */
#include "platform/ui/horizontal_or_vertical_layout_group.h"

#include <algorithm>

#include "platform/engine/reflection.h"
#include "platform/ui/rect_transform.h"

namespace tamsolo {

void HorizontalOrVerticalLayoutGroup::describe(Type<HorizontalOrVerticalLayoutGroup>& t) {
    t.inherits<LayoutGroup>()
        .field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
}

glm::vec2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    const int main = vertical_ ? 1 : 0, cross = 1 - main;
    const bool control[2] = {childControlWidth, childControlHeight};
    glm::vec2 total{0, 0};
    auto children = LayoutChildren();
    for (RectTransform* child : children) {
        glm::vec2 preferred = ChildSize(*child, true), current = ChildSize(*child, false);
        total[main] += control[main] ? preferred[main] : current[main];
        // Across the line the group needs only the room of its largest child.
        total[cross] = std::max(total[cross], control[cross] ? preferred[cross] : current[cross]);
    }
    // An empty list must skip this, as size() - 1 is unsigned and would wrap to a huge number.
    if (!children.empty()) total[main] += spacing * static_cast<float>(children.size() - 1);
    return total + glm::vec2(padding.horizontal(), padding.vertical());
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    RectTransform* self = rectTransform();
    if (!self) return;
    const int main = vertical_ ? 1 : 0, cross = 1 - main;
    const bool control[2] = {childControlWidth, childControlHeight};
    const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
    const glm::vec2 available = self->size() - glm::vec2(padding.horizontal(), padding.vertical());
    auto children = LayoutChildren();
    if (children.empty()) return;

    std::vector<glm::vec2> sizes;
    float used = spacing * static_cast<float>(children.size() - 1);
    for (RectTransform* child : children) {
        glm::vec2 preferred = ChildSize(*child, true), current = ChildSize(*child, false);
        glm::vec2 s{control[0] ? preferred.x : current.x, control[1] ? preferred.y : current.y};
        // Stretching across the line needs both flags; expand alone leaves the size as it was.
        if (control[cross] && expand[cross]) s[cross] = available[cross];
        sizes.push_back(s);
        used += s[main];
    }
    // Shares leftover room equally, whatever the sizes: children of 50 and 100 with spacing 10 use
    // 160 of 300, so each gains 70 and they become 120 and 170. Children that need more than the
    // available room are not shrunk.
    if (control[main] && expand[main] && used < available[main]) {
        const float extra = (available[main] - used) / static_cast<float>(children.size());
        for (glm::vec2& s : sizes)
            s[main] += extra;
        // The line now fills the room, so StartOffset must see no slack left to align.
        used = available[main];
    }
    float along = StartOffset(main, used);
    for (size_t i = 0; i < children.size(); ++i) {
        glm::vec2 position;
        position[main] = along;
        // Each child is aligned across the line by its own size, unlike along it, where the line
        // is aligned as a whole.
        position[cross] = StartOffset(cross, sizes[i][cross]);
        PlaceChild(*children[i], position, sizes[i]);
        along += sizes[i][main] + spacing;
    }
}

}  // namespace tamsolo

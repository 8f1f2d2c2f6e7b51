#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "platform/engine/component.h"
#include "platform/render/text.h"
#include "platform/ui/rect_offset.h"

namespace tamsolo {

class RectTransform;

/// Base of the components that place their children: padding, how the block of children is aligned in
/// the rectangle, the children taken (active ones, in child order, not ignoring layout). Children get
/// fixed anchors at the parent's top left. Layout runs in the frame's layout phase whenever something
/// changed; code that changes the public settings calls SetDirty.
class LayoutGroup : public Component {
public:
    static void describe(Type<LayoutGroup>& t);

    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    /// The size the children need, padding included, in canvas units.
    virtual glm::vec2 PreferredSize() const = 0;
    /// Places the children in this object's rectangle.
    virtual void SetLayout() = 0;

    std::vector<RectTransform*> LayoutChildren() const;
    RectTransform* rectTransform() const;
    void SetDirty();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    /// A child's size as a layout takes it: its LayoutElement, else its own layout group's preferred size
    /// when `preferred`, else its current size.
    static glm::vec2 ChildSize(RectTransform& child, bool preferred);
    /// Where a block of `required` units starts along `axis` (0 x from the left, 1 y from the top),
    /// padding and alignment included.
    float StartOffset(int axis, float required) const;
    /// Places a child at `position` (from the top left, y down) with `size`.
    static void PlaceChild(RectTransform& child, glm::vec2 position, glm::vec2 size);
};

}  // namespace tamsolo

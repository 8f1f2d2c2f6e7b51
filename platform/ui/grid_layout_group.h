#pragma once

#include "platform/ui/layout_group.h"

namespace tamsolo {

/// Children in a grid of equal cells, in child order: along rows (startAxis Horizontal) or columns
/// (Vertical), from the start corner. The count of columns (or rows) is fixed by the constraint, or as
/// many as fit when it is Flexible.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    static void describe(Type<GridLayoutGroup>& t);

    glm::vec2 cellSize{100, 100};
    glm::vec2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    glm::vec2 PreferredSize() const override;
    void SetLayout() override;

    /// Columns and rows the grid uses for `count` children in its current rectangle.
    glm::ivec2 CellCounts(int count) const;
};

}  // namespace tamsolo

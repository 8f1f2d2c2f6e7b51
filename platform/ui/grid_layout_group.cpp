/*
 * Lays children out in equal cells. CellCounts turns a child count into columns and rows, from the
 * constraint or from the room in the current rectangle. SetLayout takes the line length from it,
 * then shrinks the grid to the cells in use before aligning and placing the children.
 * PreferredSize uses the same counts under a fixed constraint, but a near-square grid when
 * Flexible.
 */
#include "platform/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/reflection.h"
#include "platform/ui/rect_transform.h"

namespace tamsolo {

void GridLayoutGroup::describe(Type<GridLayoutGroup>& t) {
    t.inherits<LayoutGroup>()
        .field("cellSize", &GridLayoutGroup::cellSize)
        .field("spacing", &GridLayoutGroup::spacing)
        .field("startCorner", &GridLayoutGroup::startCorner)
        .field("startAxis", &GridLayoutGroup::startAxis)
        .field("constraint", &GridLayoutGroup::constraint)
        .field("constraintCount", &GridLayoutGroup::constraintCount);
}

namespace {
// Divides rounding up, so a part-filled line still counts: 7 children at 3 per line give (7 + 2) /
// 3 = 3 lines.
int CeilDiv(int a, int b) {
    return b <= 0 ? a : (a + b - 1) / b;
}
}  // namespace

glm::ivec2 GridLayoutGroup::CellCounts(int count) const {
    const int fixed = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) return {fixed, std::max(1, CeilDiv(count, fixed))};
    if (constraint == Constraint::FixedRowCount) return {std::max(1, CeilDiv(count, fixed)), fixed};
    RectTransform* rt = rectTransform();
    glm::vec2 size = rt ? rt->size() : glm::vec2(0);
    // n cells have only n - 1 gaps, so one gap is added to the room before dividing by cell plus
    // gap: 320 of room, cells of 100 and gaps of 10 give 330 / 110 = 3. The 0.001 keeps an exact
    // fit from being floored to one less by float error. A step of zero or less gives 1 and avoids
    // the division.
    auto fit = [](float room, float cell, float gap) {
        return cell + gap <= 0
                   ? 1
                   : std::max(1, static_cast<int>(std::floor((room + gap + 0.001f) / (cell + gap))));
    };
    int columns = fit(size.x - padding.horizontal(), cellSize.x, spacing.x);
    int rows = fit(size.y - padding.vertical(), cellSize.y, spacing.y);
    // The axis that fills first decides; the other grows as needed.
    if (startAxis == Axis::Horizontal)
        rows = std::max(1, CeilDiv(count, columns));
    else
        columns = std::max(1, CeilDiv(count, rows));
    return {columns, rows};
}

glm::vec2 GridLayoutGroup::PreferredSize() const {
    const int n = static_cast<int>(LayoutChildren().size());
    glm::ivec2 cells = CellCounts(n);
    if (constraint == Constraint::Flexible) {
        // Without a constraint a grid would rather be square.
        int side = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
        // Replaces the counts taken from the current rectangle, so the preferred size does not
        // depend on it: 5 children along rows give 3 columns and 2 rows. With no children it is
        // still one cell.
        cells = startAxis == Axis::Horizontal ? glm::ivec2{side, std::max(1, CeilDiv(n, side))}
                                              : glm::ivec2{std::max(1, CeilDiv(n, side)), side};
    }
    return {padding.horizontal() + cellSize.x * static_cast<float>(cells.x) +
                spacing.x * static_cast<float>(cells.x - 1),
            padding.vertical() + cellSize.y * static_cast<float>(cells.y) +
                spacing.y * static_cast<float>(cells.y - 1)};
}

void GridLayoutGroup::SetLayout() {
    auto children = LayoutChildren();
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    const glm::ivec2 cells = CellCounts(n);
    const int perLine = startAxis == Axis::Horizontal ? cells.x : cells.y;
    const int lines = std::max(1, CeilDiv(n, perLine));
    // Only occupied cells count, so that alignment works on the visible block: 2 children in a row
    // with room for 5 are aligned as 2 cells wide.
    const glm::ivec2 used = startAxis == Axis::Horizontal ? glm::ivec2{std::min(perLine, n), lines}
                                                          : glm::ivec2{lines, std::min(perLine, n)};
    const glm::vec2 required{
        cellSize.x * static_cast<float>(used.x) + spacing.x * static_cast<float>(used.x - 1),
        cellSize.y * static_cast<float>(used.y) + spacing.y * static_cast<float>(used.y - 1)};
    const glm::vec2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    // Relies on the order of Corner: odd values are the right corners, and 2 and 3 the lower ones.
    const int corner = static_cast<int>(startCorner);
    for (int i = 0; i < n; ++i) {
        int x = startAxis == Axis::Horizontal ? i % perLine : i / perLine;
        int y = startAxis == Axis::Horizontal ? i / perLine : i % perLine;
        // Mirrors within the used cells: with 3 columns, the first child moves from x 0 to x 2.
        if (corner % 2 == 1) x = used.x - 1 - x;
        if (corner / 2 == 1) y = used.y - 1 - y;
        glm::vec2 position =
            start + glm::vec2(static_cast<float>(x), static_cast<float>(y)) * (cellSize + spacing);
        PlaceChild(*children[static_cast<size_t>(i)], position, cellSize);
    }
}

}  // namespace tamsolo

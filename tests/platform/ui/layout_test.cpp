/*
 * Builds small groups of rectangles on a headless canvas, runs a frame and compares where the
 * layout components put the children. Each test sets up the components and children before it
 * calls `host->Step()`, because the expected places are those after a layout pass. Corners turns
 * world rectangles, whose y grows upward, into offsets from the group's top left, so the wanted
 * values read like a page. The tests go from plain rows and columns through grids and self-sizing
 * content to children whose sizes the group controls.
 */
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/vertical_layout_group.h"
#include "ui_fixture.h"

namespace tamsolo::test {
namespace {

// Top left corners of a group's children relative to the group's top left, x right and y down.
std::vector<glm::vec2> Corners(GameObject* group) {
    Rect g = dynamic_cast<RectTransform*>(group->transform())->WorldRect();
    std::vector<glm::vec2> out;
    // Hidden and ignored children are listed too, so entry i is child i of the group whether or
    // not the layout placed it.
    for (const auto& child : group->children()) {
        Rect r = dynamic_cast<RectTransform*>(child->transform())->WorldRect();
        // Rounding lets the grid test compare whole numbers exactly, but it also moves halves: a
        // child top at 562.5 under a group top of 640 is 77.5 down and comes out as 78.
        out.push_back({std::round(r.x - g.x), std::round(g.yMax() - r.yMax())});
    }
    return out;
}

TEST_F(UiTest, RowsAndColumnsPlaceChildrenInChildOrderWithPaddingSpacingAndAlignment) {
    struct Case {
        const char* name;
        bool vertical;
        TextAnchor alignment;
        std::vector<glm::vec2> want;  // children of 40×20, 60×30, 20×10 in a 300×200 group
    };
    // The children need 40 + 60 + 20 plus two gaps of 5, so 130 of the 270 between the side
    // paddings. Centred, half of the spare 140 goes in front: 10 + 70 = 80. Across the row each
    // child is centred by itself in the 165 between top and bottom padding: 5 + (165 - 20) / 2 =
    // 77.5 for the first.
    const std::vector<Case> cases = {
        {"row, upper left", false, TextAnchor::UpperLeft, {{10, 5}, {55, 5}, {120, 5}}},
        {"row, middle center", false, TextAnchor::MiddleCenter, {{80, 77.5f}, {125, 72.5f}, {190, 82.5f}}},
        {"column, lower right", true, TextAnchor::LowerRight, {{240, 100}, {220, 125}, {260, 160}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* group = Place(canvas, c.name, {0, 0}, {300, 200});
        HorizontalOrVerticalLayoutGroup* g = nullptr;
        if (c.vertical)
            g = group->AddComponent<VerticalLayoutGroup>();
        else
            g = group->AddComponent<HorizontalLayoutGroup>();
        // The order is left, right, top, bottom. The lower right case shows the far sides: right
        // edges end at 300 - 20 = 280, and the column, 70 high with its gaps, ends at 200 - 30 =
        // 170 and so starts at 100.
        g->padding = {10, 20, 5, 30};
        g->spacing = 5;
        g->childAlignment = c.alignment;
        Place(group, "a", {0, 0}, {40, 20});
        Place(group, "b", {0, 0}, {60, 30});
        Place(group, "c", {0, 0}, {20, 10});
        // A hidden child and one that opts out take no place.
        Place(group, "hidden", {0, 0}, {500, 500})->SetActive(false);
        Place(group, "ignored", {0, 0}, {500, 500})->AddComponent<LayoutElement>()->ignoreLayout = true;
        host->Step();
        auto corners = Corners(group);
        // Runs over the wanted places, not the corners, because the group also holds the two
        // children that take no place. They were added last, so the first three indexes still
        // match. The tolerance of 0.6 takes in the half pixel that Corners may round.
        for (size_t i = 0; i < c.want.size(); ++i)
            EXPECT_TRUE(Near(corners[i], c.want[i], 0.6f)) << "child " << i;
    }
}

TEST_F(UiTest, GridFillsFromItsStartCornerAlongItsStartAxis) {
    struct Case {
        const char* name;
        GridLayoutGroup::Corner corner;
        GridLayoutGroup::Axis axis;
        GridLayoutGroup::Constraint constraint;
        int count;
        std::vector<glm::vec2> want;  // five 50×40 cells, spacing 10×5, in a 200×200 grid
    };
    using G = GridLayoutGroup;
    // Cells repeat every 60 across and 45 down. With no fixed count three columns fit in 200,
    // since 3 * 50 + 2 * 10 = 170 and a fourth would need 230. The start corner changes the
    // filling order, not the place of the block: two columns from the upper right begin at x 60,
    // not at the group's right edge.
    const std::vector<Case> cases = {
        {"flexible rows",
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         G::Constraint::Flexible,
         0,
         {{0, 0}, {60, 0}, {120, 0}, {0, 45}, {60, 45}}},
        {"two columns from the upper right",
         G::Corner::UpperRight,
         G::Axis::Horizontal,
         G::Constraint::FixedColumnCount,
         2,
         {{60, 0}, {0, 0}, {60, 45}, {0, 45}, {60, 90}}},
        {"two rows down first, from the lower left",
         G::Corner::LowerLeft,
         G::Axis::Vertical,
         G::Constraint::FixedRowCount,
         2,
         {{0, 45}, {0, 0}, {60, 45}, {60, 0}, {120, 45}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* group = Place(canvas, c.name, {0, 0}, {200, 200});
        auto* g = group->AddComponent<GridLayoutGroup>();
        g->cellSize = {50, 40};
        g->spacing = {10, 5};
        g->startCorner = c.corner;
        g->startAxis = c.axis;
        g->constraint = c.constraint;
        g->constraintCount = c.count;
        for (int i = 0; i < 5; ++i)
            Place(group, "cell" + std::to_string(i), {0, 0}, {1, 1});
        host->Step();
        EXPECT_EQ(Corners(group), c.want);
        // The cells were made 1×1, so the grid has to set their size as well as their place.
        EXPECT_TRUE(Near(RT(group->GetChild(0))->size(), {50, 40}));
    }
}

TEST_F(UiTest, FittedContentGrowsWithItsColumnsAndNestedColumnsLayOutInside) {
    // A menu-like strip: content pinned to the left that fits a row of columns of three cells each.
    GameObject* content = Place(canvas, "Content", {0, 0}, {0, 600}, {0, 0.5f});
    // With the pivot on the left edge the width grows to the right. A pivot in the middle would
    // put half of the final 920 units left of the screen.
    RT(content)->SetPivot({0, 0.5f});
    auto* row = content->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 20;
    row->padding = {30, 30, 0, 0};
    content->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 4; ++i) {
        GameObject* column = Place(content, "Column" + std::to_string(i), {0, 0}, {200, 600});
        auto* cells = column->AddComponent<VerticalLayoutGroup>();
        cells->spacing = 10;
        cells->childAlignment = TextAnchor::MiddleCenter;
        for (int k = 0; k < 3; ++k)
            Place(column, "Cell" + std::to_string(k), {0, 0}, {180, 180});
    }
    host->Step();
    EXPECT_NEAR(RT(content)->size().x, 30 + 4 * 200 + 3 * 20 + 30, 0.01f);
    // Still at the left edge of the screen after growing.
    EXPECT_NEAR(RT(content)->WorldRect().x, 0, 0.01f);
    // Column 2, cell 1: centred in its column; the block of 560 centred in 600.
    Rect cell = RT(content->Find("Column2/Cell1"))->WorldRect();
    EXPECT_NEAR(cell.x, 30 + 2 * 220 + 10, 0.01f);
    // The content's top is at 840. The three cells leave 40 free, so 20 lies above them, and cell
    // 1 comes one cell and one gap lower, 180 + 10, which puts its top at 630.
    EXPECT_NEAR(cell.yMax(), 540 + 300 - 20 - 190, 0.01f);

    // A new column spawned as the last child lands last, and the content grows again.
    World::Current().Instantiate(content->Find("Column0"), content);
    host->Step();
    EXPECT_NEAR(RT(content)->size().x, 30 + 5 * 200 + 4 * 20 + 30, 0.01f);
    EXPECT_NEAR(RT(content->GetChild(4))->WorldRect().x, 30 + 4 * 220, 0.01f);
}

TEST_F(UiTest, ControlledChildrenTakePreferredSizesAndShareTheRest) {
    GameObject* group = Place(canvas, "Bar", {0, 0}, {500, 100});
    auto* row = group->AddComponent<HorizontalLayoutGroup>();
    row->childControlWidth = row->childControlHeight = true;
    row->childForceExpandWidth = row->childForceExpandHeight = true;
    row->spacing = 10;
    Place(group, "a", {0, 0}, {100, 10});
    GameObject* b = Place(group, "b", {0, 0}, {5, 5});
    // This replaces the width of 5 that b was placed with, while a, which has no LayoutElement,
    // counts with its own 100. Together they make the 280 in the sum below.
    b->AddComponent<LayoutElement>()->preferredWidth = 180;
    host->Step();
    // 500 - 10 spacing - 280 wanted = 210 shared equally.
    EXPECT_TRUE(Near(RT(group->GetChild(0))->size(), {205, 100}));
    EXPECT_TRUE(Near(RT(b)->size(), {285, 100}));
    EXPECT_EQ(Corners(group), (std::vector<glm::vec2>{{0, 0}, {215, 0}}));
}

}  // namespace
}  // namespace tamsolo::test

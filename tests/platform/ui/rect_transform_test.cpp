/*
 * Checks by worked numbers how anchors, pivot, offsets and the canvas scale become screen
 * rectangles. The first tests give placements and window shapes in tables and compare the
 * resulting rectangles. The later ones change something afterwards, such as a position, a parent's
 * size or the parent itself, and check that the child follows its anchors. World coordinates are
 * screen pixels with y up from the bottom left, so on the default screen the canvas centre is
 * (960, 540).
 */
#include <glm/geometric.hpp>

#include "platform/engine/template.h"
#include "ui_fixture.h"

namespace tamsolo::test {
namespace {

// A parent of 400×200 centred on the canvas; children are placed in it by anchors, pivot and offsets.
TEST_F(UiTest, AnchorsPivotAndOffsetsPlaceChildrenInTheParentRect) {
    GameObject* parent = Place(canvas, "Parent", {0, 0}, {400, 200});
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect wantLocal;     // rect() in the child's space
        glm::vec2 wantMin;  // world (screen) bottom left corner
        glm::vec2 wantSize;
    };
    // The parent covers x 760 to 1160 and y 440 to 640. A child's size is the span between its
    // anchors plus sizeDelta, so the stretched case gives 400 - 20 by 200 - 40. Its local
    // rectangle starts at minus pivot times size: a pivot of (1, 1) on 50×20 gives (-50, -20).
    const std::vector<Case> cases = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {50, 20},
         {-25, -10, 50, 20},
         {935, 530},
         {50, 20}},
        {"top right corner, pivot there",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -5},
         {50, 20},
         {-50, -20, 50, 20},
         {1160 - 10 - 50, 640 - 5 - 20},
         {50, 20}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -40},
         {-190, -80, 380, 160},
         {770, 460},
         {380, 160}},
        {"stretched across, pinned to the bottom",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 8},
         {0, 30},
         {-200, 0, 400, 30},
         {760, 448},
         {400, 30}},
        {"pivot at the left",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0.5f},
         {0, 0},
         {100, 10},
         {0, -5, 100, 10},
         {960, 535},
         {100, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* child = World::Current().CreateObject(c.name, parent);
        RectTransform* rt = RectTransform::Ensure(*child);
        rt->SetPivot(c.pivot);
        // Anchors that differ from each other need this call directly, since the fixture's Place
        // gives both the same point.
        rt->SetPlacement(c.anchorMin, c.anchorMax, c.anchoredPosition, c.sizeDelta);
        EXPECT_EQ(rt->rect(), c.wantLocal);
        Rect world = rt->WorldRect();
        EXPECT_TRUE(Near(world.min(), c.wantMin));
        EXPECT_TRUE(Near(world.size(), c.wantSize));
    }
}

TEST_F(UiTest, CanvasFitsTheReferenceAtEveryWindowShape) {
    struct Case {
        glm::ivec2 screen;
        ScreenMatchMode mode;
        float scale;
        glm::vec2 canvasSize;
    };
    using enum ScreenMatchMode;
    // Expand takes the smaller of the width and height ratios to 1920×1080, Shrink the larger. For
    // 1024×768 the ratios are 0.533 and 0.711: Expand gives a canvas 768 / 0.533 = 1440 high,
    // Shrink one 1024 / 0.711 = 1440 wide. The canvas size times the scale is the screen size in
    // each case.
    for (const Case& c :
         {Case{{1920, 1080}, Expand, 1, {1920, 1080}}, Case{{1280, 720}, Expand, 2.0f / 3, {1920, 1080}},
          // Narrower than the reference: the whole width shows and the height grows.
          Case{{1024, 768}, Expand, 1024.0f / 1920, {1920, 1440}},
          Case{{2520, 1080}, Expand, 1, {2520, 1080}}, Case{{3840, 2160}, Expand, 2, {1920, 1080}},
          // By height: a 4:3 screen loses a quarter of the reference's width.
          Case{{1024, 768}, MatchWidthOrHeight, 768.0f / 1080, {1440, 1080}},
          Case{{1024, 768}, Shrink, 768.0f / 1080, {1440, 1080}},
          Case{{2520, 1080}, Shrink, 2520.0f / 1920, {1920, 822.857f}}}) {
        SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y) + " mode " +
                     std::to_string(static_cast<int>(c.mode)));
        // Replaces the host and with it the canvas, so pointers from the previous case must not be
        // kept across this call.
        Start(c.screen);
        Canvas* cv = canvas->GetComponent<Canvas>();
        cv->SetScreenMatchMode(c.mode);
        // A 200×100 badge in the top right corner, 20 units in from both edges.
        GameObject* badge = Place(canvas, "Badge", {-20, -20}, {200, 100}, {1, 1});
        RT(badge)->SetPivot({1, 1});
        host->Step();
        EXPECT_NEAR(cv->scaleFactor(), c.scale, 1e-4f);
        EXPECT_TRUE(Near(cv->rectTransform()->size(), c.canvasSize, 0.05f));
        Rect world = RT(badge)->WorldRect();
        const glm::vec2 screen(c.screen);
        // Both the margin and the size are canvas units and shrink with the scale: at 1024×768
        // under Expand the 20 units become 10.67 pixels.
        EXPECT_TRUE(Near(world.max(), screen - glm::vec2(20) * c.scale, 0.05f));
        EXPECT_TRUE(Near(world.size(), glm::vec2(200, 100) * c.scale, 0.05f));
    }
}

TEST_F(UiTest, WorldPositionIsTheScreenPixelAndSettingItMovesTheAnchoredPosition) {
    GameObject* parent = Place(canvas, "Parent", {100, 50}, {400, 200});
    GameObject* child = Place(parent, "Child", {0, 0}, {10, 10}, {0, 0});
    // Anchored at the parent's bottom left: (960 + 100 - 200, 540 + 50 - 100).
    EXPECT_TRUE(Near(glm::vec2(RT(child)->position()), {860, 490}));
    // The child has to move by (900 - 860, 600 - 490), and with a scale of 1 that is the new
    // anchored position, since the old one was zero.
    RT(child)->SetPosition({900, 600, 0});
    EXPECT_TRUE(Near(RT(child)->anchoredPosition(), {40, 110}));
    // The parent growing keeps the child at its anchor.
    RT(parent)->SetSizeDelta({600, 200});
    // The parent grows equally to both sides of its middle pivot, so its left edge goes from 860
    // to 760 while its bottom stays at 490. The position is read without a frame in between.
    EXPECT_TRUE(Near(glm::vec2(RT(child)->position()), {760 + 40, 490 + 110}));
}

TEST_F(UiTest, SpawnedAndClonedRectsFollowTheirNewParent) {
    auto tmpl = Resources::Load<Template>("UI/Stretch");
    ASSERT_TRUE(tmpl);
    GameObject* holder = Place(canvas, "Holder", {0, 0}, {300, 100});
    GameObject* copy = World::Current().Instantiate(tmpl, holder);
    ASSERT_NE(copy, nullptr);
    // The copy has the holder's size less 10 on each side, already right after the spawn and
    // before any frame has run.
    EXPECT_TRUE(Near(RT(copy)->size(), {300 - 20, 100 - 20}));
    EXPECT_TRUE(Near(RT(copy)->WorldRect().min(), {960 - 150 + 10, 540 - 50 + 10}));
    GameObject* inner = copy->Find("Inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_TRUE(Near(RT(inner)->WorldRect().center(), {960 + 140 - 15, 540 + 40 - 15}));

    GameObject* other = Place(canvas, "Other", {-500, 0}, {100, 300});
    RT(other)->SetPivot({0, 0});  // its centre is no longer its local origin
    GameObject* clone = World::Current().Instantiate(copy, other);
    // The clone takes its size from the new parent, 100×300 less the margins, and not from the
    // copy it was made of, which is 280×80.
    EXPECT_TRUE(Near(RT(clone)->size(), {80, 280}));
    EXPECT_EQ(RT(clone)->anchorMax(), glm::vec2(1, 1));

    // Moved under another parent while active: the next layout pass puts it in place.
    copy->SetParent(other);
    host->Step();
    // With its pivot at (0, 0), the other parent has its bottom left corner at (460, 540), and the
    // margin of 10 is added to that.
    EXPECT_TRUE(Near(RT(copy)->WorldRect().min(), {960 - 500 + 10, 540 + 10}));
}

}  // namespace
}  // namespace tamsolo::test

// Frames redraw only what changed: each kind of change damages where the thing was and where it is
// now, leaves a still top bar alone, and gives the same pixels as a whole redraw.

#include <functional>
#include <vector>

#include "tests/support/full_redraw.h"
#include "ui_fixture.h"

namespace tamsolo::test {
namespace {

// A grey screen with a top bar, a box and a 600×200 strip view of coloured cells.
class DamageTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Box(canvas, "Back", {0, 0}, {1920, 1080}, {0.5f, 0.5f, 0.5f, 1});
        Box(canvas, "TopBar", {0, 490}, {1920, 100}, {0.1f, 0.2f, 0.8f, 1});
        box = Box(canvas, "Box", {-400, 0}, {100, 100}, Color::Red());
        scroll = SidewaysView(canvas, {300, -200});
        GameObject* strip = scroll->content->gameObject();
        for (int i = 0; i < 9; ++i) {
            Image* cell = Box(strip, "Cell" + std::to_string(i), {0, 0}, {180, 180},
                              {0.1f * static_cast<float>(i), 0.9f, 0.3f, i % 2 ? 1.0f : 0.6f});
            RT(cell->gameObject())
                ->SetPlacement({0, 0.5f}, {0, 0.5f}, {100.0f + 200.0f * static_cast<float>(i), 0},
                               {180, 180});
        }
        host->Step(2);
        ASSERT_TRUE(system().damage().full());
    }
    RenderSystem& system() { return host->render().renderSystem(); }

    /// The pixels of a box placed at `position` (from the canvas centre, y up) of `size`.
    static RectInt Pixels(glm::vec2 position, glm::vec2 size) {
        const glm::vec2 topLeft = Design(position + glm::vec2(-size.x, size.y) / 2.0f);
        return {static_cast<int>(topLeft.x), static_cast<int>(topLeft.y), static_cast<int>(size.x),
                static_cast<int>(size.y)};
    }
    static bool Inside(const RectInt& inner, const RectInt& outer) {
        return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
               inner.y + inner.h <= outer.y + outer.h;
    }
    static bool Overlap(const RectInt& a, const RectInt& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    }

    Image* box = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(DamageTest, EachChangeRedrawsWhereItWasAndIsAndTheSamePixelsAsAWholeRedraw) {
    const RectInt boxAt = Pixels({-400, 0}, {100, 100});
    const RectInt viewAt = Pixels({300, -200}, {600, 200});
    struct Case {
        const char* what;
        std::function<void()> apply;
        std::vector<RectInt> damaged;  // each inside one damaged rectangle
        RectInt within;                // every damaged rectangle lies inside this (a pixel around allowed)
    };
    const RectInt screen{0, 0, 1920, 1080};
    const Case cases[] = {
        {"moved",
         [&] {
             RT(box->gameObject())->SetAnchoredPosition({-200, -50});
         },
         {boxAt, Pixels({-200, -50}, {100, 100})},
         screen},
        {"recoloured", [&] { box->SetColor(Color::Green()); }, {boxAt}, {boxAt.x - 1, boxAt.y - 1, 102, 102}},
        {"hidden",
         [&] { box->gameObject()->SetActive(false); },
         {boxAt},
         {boxAt.x - 1, boxAt.y - 1, 102, 102}},
        {"destroyed",
         [&] { host->world().Destroy(box->gameObject()); },
         {boxAt},
         {boxAt.x - 1, boxAt.y - 1, 102, 102}},
        {"scrolled",
         [&] {
             scroll->content->SetAnchoredPosition({-130, 0});
         },
         {{viewAt.x, viewAt.y + 10, viewAt.w, 180}},  // the cells' band, all along the view
         viewAt},
        {"a popup opened",
         [&] {
             GameObject* popup = MakeCanvas("Popup", 10);
             Box(popup, "Panel", {0, 0}, {800, 400}, {1, 1, 0.8f, 0.9f});
         },
         {Pixels({0, 0}, {800, 400})},
         Pixels({0, 0}, {802, 402})},
    };
    const RectInt topBar = Pixels({0, 490}, {1920, 100});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.apply();
        host->Step(2);  // a destroyed object goes at the end of its frame
        ASSERT_FALSE(system().damage().full());
        const std::vector<RectInt>& damage = system().damage().damage();
        for (const RectInt& expected : c.damaged) {
            bool found = false;
            for (const RectInt& d : damage)
                found = found || Inside(expected, d);
            EXPECT_TRUE(found) << "not redrawn: " << expected.x << "," << expected.y << " " << expected.w
                               << "x" << expected.h;
        }
        for (const RectInt& d : damage) {
            EXPECT_TRUE(Inside(d, {c.within.x - 1, c.within.y - 1, c.within.w + 2, c.within.h + 2}))
                << "redrawn beyond the change: " << d.x << "," << d.y << " " << d.w << "x" << d.h;
            EXPECT_FALSE(Overlap(d, topBar)) << "the still top bar was redrawn";
        }
        EXPECT_TRUE(SameAsFullRedraw(system()));
    }
}

TEST_F(DamageTest, AStillScreenDrawsNothingAndADragDrawsOnlyInsideTheView) {
    const uint64_t draws = host->render().renderer().drawCount();
    host->Step(5);
    EXPECT_EQ(host->render().renderer().drawCount(), draws);

    const RectInt viewAt = Pixels({300, -200}, {600, 200});
    std::vector<glm::vec2> path;
    for (int i = 0; i <= 8; ++i)
        path.push_back(Design({300.0f - 40.0f * static_cast<float>(i), -200}));
    host->Drag(path, 0.3f);
    host->Step(3);
    for (const RectInt& d : system().damage().damage())
        EXPECT_TRUE(Inside(d, {viewAt.x - 1, viewAt.y - 1, viewAt.w + 2, viewAt.h + 2}));
    EXPECT_TRUE(SameAsFullRedraw(system()));
}

}  // namespace
}  // namespace tamsolo::test

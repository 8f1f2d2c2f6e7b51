/*
 * Checks that leaving out what later opaque quads hide does not change what is seen. One group
 * feeds random covers to an `OcclusionGrid` and compares the pieces it returns, pixel by pixel,
 * with a plain search through the same covers; another checks the opaque rectangle found inside a
 * picture. The rest draw whole lists through the fixture's 400×200 renderer and read the frame
 * back, so culling is judged by the picture and not by which quads were skipped. Order matters
 * throughout: a quad is hidden by what comes after it, not by what came before.
 */
#include <functional>
#include <random>

#include "platform/render/headless_renderer.h"
#include "platform/render/occlusion_grid.h"
#include "render_fixture.h"

namespace tamsolo::test {
namespace {

// Half-open on the right and bottom: a rectangle at x 10 of width 5 holds 10 to 14 but not 15, so
// rectangles side by side share no pixel.
bool Contains(const RectInt& r, int x, int y) {
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

struct BoundsCase {
    const char* name;
    glm::vec4 bounds;  // x0, y0, x1, y1
};

class VisibleTest : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(VisibleTest, PiecesCoverWhatLaterQuadsLeaveOnceAndStayInside) {
    const glm::vec4 b = GetParam().bounds;
    constexpr int kSelf = 20;  // the quad's own number: covers before it hide nothing
    // The fixed seed repeats the same covers from run to run, so the round named in a failure can
    // be found again.
    std::mt19937 rng(3);
    for (int round = 0; round < 20; ++round) {
        OcclusionGrid grid;
        grid.Reset(240, 160);
        std::vector<std::pair<RectInt, int>> covers;
        for (int seq = 0; seq < 40; ++seq) {
            // Covers may start before the grid's origin or reach past its 240×160, as far as x 300
            // and y 220, so clipping to the grid is exercised too.
            std::uniform_int_distribution<int> x(-10, 230), y(-10, 150), side(4, 70);
            const RectInt r{x(rng), y(rng), side(rng), side(rng)};
            grid.Cover(r, seq);
            covers.push_back({r, seq});
        }
        std::vector<glm::vec4> pieces;
        grid.Visible(b, kSelf, pieces);
        for (const glm::vec4& p : pieces)
            ASSERT_TRUE(p.x >= b.x && p.y >= b.y && p.z <= b.z && p.w <= b.w && p.x < p.z && p.y < p.w);
        bool allHidden = true;
        for (int py = static_cast<int>(b.y); py < static_cast<int>(b.w); ++py) {
            for (int px = static_cast<int>(b.x); px < static_cast<int>(b.z); ++px) {
                // A pixel belongs to the quad when its centre does: with a left edge at 30.5,
                // pixel 30 has its centre at 30.5 and counts.
                const float cx = static_cast<float>(px) + 0.5f, cy = static_cast<float>(py) + 0.5f;
                if (cx < b.x || cy < b.y || cx >= b.z || cy >= b.w) continue;
                int in = 0;
                for (const glm::vec4& p : pieces)
                    in += cx >= p.x && cx < p.z && cy >= p.y && cy < p.w;
                // The reference answer, by plain search: covers 21 to 39 can hide the pixel, while
                // 0 to 20 cannot, the quad's own number included.
                bool hidden = false;
                for (const auto& [r, seq] : covers)
                    hidden = hidden || (seq > kSelf && Contains(r, px, py));
                allHidden = allHidden && hidden;
                // Overlapping pieces would blend a see-through quad twice on one pixel. A hidden
                // pixel may lie in one piece or in none, since a later quad paints over it; a
                // visible one needs exactly one.
                ASSERT_LE(in, 1) << "drawn twice at " << px << "," << py << " round " << round;
                if (!hidden) {
                    ASSERT_EQ(in, 1) << "lost at " << px << "," << py << " round " << round;
                }
            }
        }
        // The bounds rounded outwards to whole pixels: 30.5 to 75.75 becomes x 30 and width 76 -
        // 30 = 46, so partly touched pixels are asked about as well.
        const RectInt touched{static_cast<int>(std::floor(b.x)), static_cast<int>(std::floor(b.y)),
                              static_cast<int>(std::ceil(b.z) - std::floor(b.x)),
                              static_cast<int>(std::ceil(b.w) - std::floor(b.y))};
        // Checked one way only: the grid may answer "not hidden" for a covered quad, which merely
        // costs drawing, but a wrong "hidden" would lose visible pixels.
        if (grid.Hidden(touched, kSelf)) {
            EXPECT_TRUE(allHidden) << "round " << round;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, VisibleTest,
                         ::testing::Values(BoundsCase{"SmallCutExactly", {30.5f, 20.25f, 75.75f, 61.5f}},
                                           BoundsCase{"BigCutByTiles", {3.5f, 2.25f, 236.75f, 157.5f}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(OpaqueCore, IsTheOpaqueMiddleOfThePicture) {
    // Rounded corners of radius 8 on a 64×48 picture.
    PixelBuffer card(64, 48);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Distances to the nearest side edges, so one formula serves all four corners. At (2,
            // 2) it gives 36 + 36 = 72, over 64, so the pixel is clear; at (3, 3) it gives 25 + 25
            // = 50, so it is opaque.
            const int dx = std::min(x, 63 - x), dy = std::min(y, 47 - y);
            card.rgba[static_cast<size_t>((y * 64 + x) * 4 + 3)] =
                dx < 8 && dy < 8 && (8 - dx) * (8 - dx) + (8 - dy) * (8 - dy) > 64 ? 0 : 255;
        }
    }
    std::optional<RectInt> core = OpaqueCore(64, 48, card.rgba.data(), 64 * 4);
    ASSERT_TRUE(core);
    for (int y = core->y; y < core->y + core->h; ++y)
        for (int x = core->x; x < core->x + core->w; ++x)
            ASSERT_EQ(card.At(x, y).a, 1.0f) << x << "," << y;
    // The core must pass 2457 of the 3072 pixels. Cutting 8 columns off each side leaves 48×48 =
    // 2304, too few; cutting 3 columns and 2 rows leaves 58×44 = 2552, so the search has to trade
    // width against height.
    EXPECT_GT(core->w * core->h, 64 * 48 * 8 / 10);

    PixelBuffer ring = card;
    ring.rgba[static_cast<size_t>((24 * 64 + 32) * 4 + 3)] = 0;  // a hole in the middle
    // One clear pixel in the middle must give no core at all, even though opaque rectangles remain
    // on either side of it.
    EXPECT_FALSE(OpaqueCore(64, 48, ring.rgba.data(), 64 * 4));
}

struct CoverCase {
    const char* name;
    // Draws over a red screen, which must still show at `x`, `y`: the colour there is `expected`.
    std::function<void(DrawList&, Renderer&, std::vector<std::shared_ptr<Texture>>&)> over;
    int x, y;
    Color expected = Color::Red();
};

class CullingTest : public RenderTest, public ::testing::WithParamInterface<CoverCase> {};

// What is under something that does not fully hide it is still drawn.
TEST_P(CullingTest, WhatShowsThroughIsStillDrawn) {
    const CoverCase& c = GetParam();
    // Keeps the textures alive until the frame is read: the cases hand the list raw pointers taken
    // from here.
    std::vector<std::shared_ptr<Texture>> held;
    DrawList list;
    list.AddRect(nullptr, {0, 0, 400, 200}, {0, 0, 1, 1}, Color::Red());
    c.over(list, host->renderer(), held);
    host->renderer().Draw(list, Color::Black());
    const PixelBuffer frame = host->renderer().ReadPixels();
    EXPECT_TRUE(ColorNear(frame.At(c.x, c.y), c.expected));
}

// Past every edge of the 400×200 screen: had it no see-through part, it would hide all under it.
constexpr glm::vec4 kOver{-50, -50, 500, 300};

// Clears only the alpha of the outer `border` texels. `Framed(100, 50, 20)` keeps columns 20 to 79
// and rows 20 to 29 opaque.
PixelBuffer Framed(int w, int h, int border) {
    PixelBuffer p = Solid(w, h, Color::White());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (x < border || y < border || x >= w - border || y >= h - border)
                p.rgba[static_cast<size_t>((y * w + x) * 4 + 3)] = 0;
    return p;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CullingTest,
    ::testing::Values(
        CoverCase{"TransparentBorder",
                  [](DrawList& l, Renderer& r, auto& held) {
                      // 5 pixels a texel across: the border shows on the left 50 pixels.
                      held.push_back(r.CreateTexture(Framed(100, 50, 20)));
                      // The checked pixel (10, 100) falls on texel column (10 + 50) / 5 = 12,
                      // inside the border of 20, while its row is an opaque one.
                      l.AddRect(held.back().get(), kOver, {0, 0, 1, 1}, Color::White());
                  },
                  10, 100},
        CoverCase{"FadedTint",
                  [](DrawList& l, Renderer& r, auto& held) {
                      held.push_back(r.CreateTexture(Solid(40, 20, Color::White())));
                      // The texture is opaque, so only the tint's alpha tells that red must be
                      // kept: half white over red gives (1, 0.5, 0.5).
                      l.AddRect(held.back().get(), kOver, {0, 0, 1, 1}, {1, 1, 1, 0.5f});
                  },
                  200,
                  100,
                  {1, 0.5f, 0.5f, 1}},
        CoverCase{
            "OutsideItsClip",
            [](DrawList& l, Renderer& r, auto& held) {
                held.push_back(r.CreateTexture(Solid(40, 20, Color::White())));
                // The clip ends at x 200, so the pixel checked at 300 is inside the quad but never
                // painted by it.
                l.AddRect(held.back().get(), kOver, {0, 0, 1, 1}, Color::White(), RectInt{0, 0, 200, 200});
            },
            300, 100},
        CoverCase{"DrawnBefore",
                  [](DrawList& l, Renderer&, auto&) {
                      // Rebuilds the list with blue first and the red after it. Blue fills the
                      // screen and is opaque, yet must not hide a later quad.
                      DrawList under;
                      under.AddRect(nullptr, {0, 0, 400, 200}, {0, 0, 1, 1}, Color::Blue());
                      for (const DrawCommand& red : l.commands())
                          under.Add(red);
                      l = under;
                  },
                  200, 100},
        CoverCase{"TextureOfAGoneRenderer",
                  [](DrawList& l, Renderer&, auto& held) {
                      auto other = HeadlessRenderer::Create(64, 64);
                      held.push_back(other->CreateTexture(Solid(40, 20, Color::White())));
                      // The texture object outlives the renderer that made it, through `held`. Red
                      // is expected, so a quad that cannot be painted must not count as a cover.
                      other.reset();
                      l.AddRect(held.back().get(), kOver, {0, 0, 1, 1}, Color::White());
                  },
                  200, 100},
        CoverCase{"Turned",
                  [](DrawList& l, Renderer& r, auto& held) {
                      held.push_back(r.CreateTexture(Solid(40, 40, Color::White())));
                      // 800×240 turned 30° about the middle: it spans the screen corner to corner, yet
                      // misses the top right one.
                      const glm::vec2 corners[4] = {
                          {-86.4f, -203.9f}, {606.4f, 196.1f}, {486.4f, 403.9f}, {-206.4f, 3.9f}};
                      // The quad's bounding box covers the whole screen, so taking the box as its
                      // cover would wrongly hide the red at (395, 5). Measured across the quad,
                      // that point is about 180 pixels from the middle, past the half height of
                      // 120.
                      const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
                      l.AddQuad(held.back().get(), corners, uvs, Color::White());
                  },
                  395, 5}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(RenderTest, HiddenQuadsAreLeftOutWithoutChangingTheFrame) {
    // Cards with see-through borders on a background, partly under an opaque panel.
    std::vector<std::shared_ptr<Texture>> held;
    held.push_back(host->renderer().CreateTexture(Framed(30, 30, 3)));
    held.push_back(host->renderer().CreateTexture(Solid(64, 64, Color::Green())));
    DrawList list;
    // Cards are 30 wide but only 19 apart, so each one's clear border lies over its neighbour's
    // opaque part, which must stay yellow.
    list.AddRect(nullptr, {0, 0, 400, 200}, {0, 0, 1, 1}, Color::Blue());
    for (int i = 0; i < 20; ++i)
        list.AddRect(held[0].get(), {static_cast<float>(i * 19), 40, 30, 30}, {0, 0, 1, 1}, Color::Yellow());
    list.AddRect(held[1].get(), {100.5f, 20.25f, 150, 80}, {0, 0, 1, 1}, Color::White());
    host->renderer().Draw(list, Color::Black());
    const PixelBuffer frame = host->renderer().ReadPixels();
    // Asks from the topmost layer down: panel, cards, background. The panel's fractional edges are
    // expected on whole pixels: 100.5 to 250.5 fills columns 101 to 250, and 20.25 to 100.25 fills
    // rows 20 to 99.
    auto expected = [](int x, int y) {
        if (x >= 101 && x < 251 && y >= 20 && y < 100) return Color::Green();
        for (int i = 0; i < 20; ++i) {
            if (x >= i * 19 + 3 && x < i * 19 + 27 && y >= 43 && y < 67) return Color::Yellow();
        }
        return Color::Blue();
    };
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 400; ++x)
            ASSERT_TRUE(ColorNear(frame.At(x, y), expected(x, y))) << x << "," << y;
    }
}

}  // namespace
}  // namespace tamsolo::test

namespace tamsolo::test {
namespace {

// A turned quad much larger than the screen (a world sprite drawn big under a swaying camera) keeps to
// its own part of the texture: the software backend's triangles would reach into the part beside it.
TEST_F(RenderTest, ABigTurnedQuadShowsOnlyItsOwnPartOfTheTexture) {
    PixelBuffer page = Solid(64, 64, Color::Green());
    for (int y = 0; y < 64; ++y)
        for (int x = 32; x < 64; ++x) {
            const size_t i = static_cast<size_t>((y * 64 + x) * 4);
            page.rgba[i] = 255, page.rgba[i + 1] = 0, page.rgba[i + 2] = 255;
        }
    std::vector<std::shared_ptr<Texture>> held{host->renderer().CreateTexture(page)};
    DrawList list;
    // 6000×3000 about the screen's middle, turned a third of a degree; only the green left half mapped.
    const float a = 0.006f, c = std::cos(a), s = std::sin(a);
    glm::vec2 corners[4];
    const glm::vec2 half[4] = {{-3000, -1500}, {3000, -1500}, {3000, 1500}, {-3000, 1500}};
    for (int k = 0; k < 4; ++k)
        corners[k] = {200 + half[k].x * c - half[k].y * s, 100 + half[k].x * s + half[k].y * c};
    // Stops at 0.48 × 64 = 30.7 texels, short of the magenta that starts at 32. The screen shows
    // only the quad's middle, about texels 15 to 17 across, so any magenta means the mapping went
    // far astray.
    const glm::vec2 uvs[4] = {{0.02f, 0.02f}, {0.48f, 0.02f}, {0.48f, 0.98f}, {0.02f, 0.98f}};
    list.AddQuad(held[0].get(), corners, uvs, Color::White());
    host->renderer().Draw(list, Color::Black());
    const PixelBuffer frame = host->renderer().ReadPixels();
    // Counts the misses on every fifth pixel, 80×40 points, so a failure reports how much of the
    // frame is wrong and not just the first bad pixel.
    int wrong = 0;
    for (int y = 0; y < frame.height; y += 5)
        for (int x = 0; x < frame.width; x += 5)
            wrong += !ColorNear(frame.At(x, y), Color::Green());
    EXPECT_EQ(wrong, 0) << "pixels of the frame not in the quad's own colour";
}

}  // namespace
}  // namespace tamsolo::test

/*
 * Checks how text turns into pixels and how the results are cached. The plain tests call
 * RasterizeText directly and judge the image by its line count, size, offset and alpha. The
 * RenderTest ones go through a TextCache while the fixture's host is alive, because cache entries
 * carry textures. Sizes and positions are mostly checked as bounds or with a tolerance, so they do
 * not hang on exact glyph shapes.
 */
#include <algorithm>

#include "platform/render/text.h"
#include "platform/render/text_cache.h"
#include "render_fixture.h"

namespace tamsolo::test {
namespace {

TEST(Font, DefaultIsTheChildrensFontOfTheSystem) {
    std::shared_ptr<Font> font = Font::Default();
    ASSERT_TRUE(font);
    EXPECT_NE(font->file().filename().string().find("ComicNeue-Bold"), std::string::npos) << font->file();
    EXPECT_GT(font->LineHeight(40), 30);
}

TEST(Text, RasterisesWhiteShapedByAlpha) {
    TextLayout layout;
    layout.fontSize = 32;
    TextImage image = RasterizeText("Abc", layout);
    ASSERT_FALSE(image.pixels.empty());
    EXPECT_EQ(image.lineCount, 1);
    bool anyInk = false;
    // The buffer holds four bytes a pixel. Colour must be 255 even where alpha is 0, so that a
    // tint applied when drawing comes out as the tint itself; one alpha above 200 is enough to
    // show that a glyph was drawn.
    for (size_t i = 0; i < image.pixels.rgba.size(); i += 4) {
        ASSERT_EQ(image.pixels.rgba[i], 255);
        ASSERT_EQ(image.pixels.rgba[i + 1], 255);
        ASSERT_EQ(image.pixels.rgba[i + 2], 255);
        anyInk = anyInk || image.pixels.rgba[i + 3] > 200;
    }
    EXPECT_TRUE(anyInk);
    EXPECT_TRUE(RasterizeText("", layout).pixels.empty());
}

struct AlignCase {
    // Becomes the suffix of the generated test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    TextAnchor anchor;
    float fx, fy;  // where the block sits: 0 start, 0.5 centre, 1 end of the box
};

class TextAlignTest : public ::testing::TestWithParam<AlignCase> {};

TEST_P(TextAlignTest, BlockSitsWhereTheAlignmentSays) {
    const AlignCase& c = GetParam();
    TextLayout layout;
    layout.fontSize = 24;
    layout.box = {300, 120};
    layout.alignment = c.anchor;
    TextImage image = RasterizeText("Hi there", layout);
    ASSERT_FALSE(image.pixels.empty());
    const float w = static_cast<float>(image.pixels.width), h = static_cast<float>(image.pixels.height);
    // The offset is the free space times the fraction. A block 100 wide in the 300 box would start
    // at 0, 100 or 200 for fractions 0, 0.5 and 1; the one pixel of slack allows for rounding.
    EXPECT_NEAR(image.offset.x, (300 - w) * c.fx, 1.0f);
    EXPECT_NEAR(image.offset.y, (120 - h) * c.fy, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextAlignTest,
                         ::testing::Values(AlignCase{"UpperLeft", TextAnchor::UpperLeft, 0, 0},
                                           AlignCase{"UpperRight", TextAnchor::UpperRight, 1, 0},
                                           AlignCase{"MiddleCenter", TextAnchor::MiddleCenter, 0.5f, 0.5f},
                                           AlignCase{"MiddleLeft", TextAnchor::MiddleLeft, 0, 0.5f},
                                           AlignCase{"LowerCenter", TextAnchor::LowerCenter, 0.5f, 1},
                                           AlignCase{"LowerRight", TextAnchor::LowerRight, 1, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Text, WrapsToTheBoxTruncatesOrOverflows) {
    const std::string sentence = "The little fox jumps over the sleepy dog";
    TextLayout layout;
    layout.fontSize = 20;
    // A height of 0 sets no limit: the text still runs to more than two lines here.
    layout.box = {120, 0};
    TextImage wrapped = RasterizeText(sentence, layout);
    EXPECT_GT(wrapped.lineCount, 2);
    EXPECT_LE(wrapped.pixels.width, 120);

    layout.horizontalOverflow = HorizontalWrapMode::Overflow;
    TextImage overflow = RasterizeText(sentence, layout);
    EXPECT_EQ(overflow.lineCount, 1);
    EXPECT_GT(overflow.pixels.width, 120);

    // A word longer than the box is broken rather than left sticking out.
    layout.horizontalOverflow = HorizontalWrapMode::Wrap;
    EXPECT_LE(RasterizeText("Supercalifragilistic", layout).pixels.width, 120);

    // Truncate keeps the lines that fit the height, but never fewer than one.
    const int lineHeight = Font::Default()->LineHeight(20);
    // Room for two lines but not three. With a line height of 24 the box would be 50 high, while
    // two lines need 48 and three need 72.
    layout.box = {120, static_cast<float>(lineHeight * 2) + 2};
    EXPECT_EQ(RasterizeText(sentence, layout).lineCount, 2);
    layout.box.y = 3;
    EXPECT_EQ(RasterizeText(sentence, layout).lineCount, 1);
    // The box is still only 3 high, so getting the full line count back shows that Overflow
    // ignores the height while the width goes on wrapping.
    layout.verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(RasterizeText(sentence, layout).lineCount, wrapped.lineCount);

    // Line breaks are kept, and line spacing spreads the lines.
    layout.box = {0, 0};
    // Wrap is still on, yet a width of 0 does not break the words: the only break is the one in
    // the text.
    TextImage two = RasterizeText("one\ntwo", layout);
    EXPECT_EQ(two.lineCount, 2);
    layout.lineSpacing = 2;
    // Doubling the spacing should add about one line height between two lines; asking for more
    // than half of it leaves room for rounding.
    EXPECT_GT(RasterizeText("one\ntwo", layout).pixels.height, two.pixels.height + lineHeight / 2);
}

TEST_F(RenderTest, TextIsRasterisedOnceAndRetintedFreely) {
    TextCache cache;
    TextLayout layout;
    layout.fontSize = 40;
    layout.box = {400, 200};
    layout.alignment = TextAnchor::MiddleCenter;
    std::shared_ptr<Texture> held;
    Color tint = Color::Red();
    // The pass captures the locals by reference, so a new tint shows up in the next drawn frame
    // without a new pass or a changed layout.
    host->renderSystem().AddPass(100, [&](DrawList& list, glm::ivec2) {
        const TextCache::Entry& e = cache.Get("OOOO", layout);
        held = e.texture;
        list.AddRect(e.texture.get(), {e.offset.x, e.offset.y, e.size.x, e.size.y}, {0, 0, 1, 1}, tint);
    });
    host->Step();
    const PixelBuffer frame = host->Frame();
    // Bounds of the red pixels as left, top, right, bottom. The first hit sets all four, since a
    // minimum taken against -1 would stay at -1.
    glm::ivec4 ink{-1, -1, -1, -1};
    int redPixels = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 400; ++x) {
            if (!ColorNear(frame.At(x, y), Color::Red(), 0.05f)) continue;
            ++redPixels;
            if (ink.x < 0) ink = {x, y, x, y};
            ink = {std::min(ink.x, x), std::min(ink.y, y), std::max(ink.z, x), std::max(ink.w, y)};
        }
    }
    ASSERT_GT(redPixels, 100);
    // Centred in the screen-sized box.
    EXPECT_NEAR((ink.x + ink.z) / 2.0, 200, 4);
    EXPECT_NEAR((ink.y + ink.w) / 2.0, 100, 8);

    tint = Color::Green();
    // The renderer cannot see that a captured local changed, so the redraw has to be asked for.
    host->renderSystem().RequestRedraw();
    host->Step();
    EXPECT_EQ(cache.rasterizations(), 1u);
    int greenPixels = 0;
    const PixelBuffer recoloured = host->Frame();
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 400; ++x)
            greenPixels += ColorNear(recoloured.At(x, y), Color::Green(), 0.05f) ? 1 : 0;
    // Equal counts show that the same glyph coverage was drawn, only in another colour.
    EXPECT_EQ(greenPixels, redPixels);
}

TEST_F(RenderTest, TextCacheKeysOnLayoutAndForgetsTheLeastRecentlyUsed) {
    TextCache cache(3);
    TextLayout layout;
    layout.fontSize = 18;
    cache.Get("a", layout);
    cache.Get("a", layout);
    EXPECT_EQ(cache.rasterizations(), 1u);
    TextLayout bigger = layout;
    bigger.fontSize = 19;
    cache.Get("a", bigger);
    TextLayout centred = layout;
    centred.alignment = TextAnchor::UpperCenter;
    cache.Get("a", centred);
    EXPECT_EQ(cache.rasterizations(), 3u);

    cache.Get("a", layout);  // now the most recent; "a" at 19 is the oldest
    cache.Get("b", layout);
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_EQ(cache.rasterizations(), 4u);
    cache.Get("a", layout);
    EXPECT_EQ(cache.rasterizations(), 4u);
    // "b" pushed out the entry at 19, so this is the fifth rasterisation. It pushes out the
    // centred one in turn, leaving "a" at both sizes and "b".
    cache.Get("a", bigger);
    EXPECT_EQ(cache.rasterizations(), 5u);

    // A texture that outlived its renderer is made again.
    std::shared_ptr<Texture> texture = cache.Get("b", layout).texture;
    ASSERT_TRUE(texture);
    host.reset();
    EXPECT_FALSE(texture->valid());
    SetUp();
    // "b" is still in the cache, so the extra rasterisation below comes from its dead texture and
    // not from eviction.
    const uint64_t before = cache.rasterizations();
    EXPECT_TRUE(cache.Get("b", layout).texture->valid());
    EXPECT_EQ(cache.rasterizations(), before + 1);
}

}  // namespace
}  // namespace tamsolo::test

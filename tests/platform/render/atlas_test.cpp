/*
 * Checks that pictures sharing a texture page are drawn just as if each had its own. The packer
 * tests work on bare rectangles; the atlas tests add pixels, draw and read the frame back; the
 * sprite and text tests go through the fixture's host and count draw commands or rasterizations.
 * Noise from fixed seeds makes pictures that differ from each other yet repeat exactly, so a pixel
 * fetched from the wrong place shows up.
 */
#include <algorithm>
#include <random>

#include "platform/render/atlas_packer.h"
#include "platform/render/text_cache.h"
#include "platform/render/texture_atlas.h"
#include "render_fixture.h"

namespace tamsolo::test {
namespace {

// Strict comparisons, so rectangles that merely touch do not overlap: with widths of 4 at x = 0
// and x = 4, the test 4 < 0 + 4 fails.
bool Overlap(const RectInt& a, const RectInt& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Adds the padding back around a picture's rectangle: 28 wide grown by 2 is 32 wide.
RectInt Grown(const RectInt& r, int by) {
    return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by};
}

PixelBuffer Noise(int w, int h, uint32_t seed, bool opaque = true) {
    std::mt19937 rng(seed);
    PixelBuffer p(w, h);
    for (size_t i = 0; i < p.rgba.size(); ++i)
        p.rgba[i] = static_cast<uint8_t>(rng());
    // Alpha is every fourth byte, from offset 3. Opaque pixels come through blending unchanged,
    // which the exact comparisons below need. The random bytes are drawn either way, so a seed
    // gives the same colours with or without this.
    for (size_t i = 3; opaque && i < p.rgba.size(); i += 4)
        p.rgba[i] = 255;
    return p;
}

TEST(AtlasPacker, PlacesWithoutOverlapUntilFullAndUsesFreedSpaceAgain) {
    AtlasPacker packer(256, 256);
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> side(4, 60);
    std::vector<RectInt> placed;
    int refused = 0;
    // A failed ASSERT in here leaves only the lambda, not the test. Each new rectangle is checked
    // against those already in placed, so that list must match what the packer still holds.
    auto place = [&](int count) {
        for (int i = 0; i < count; ++i) {
            const int w = side(rng), h = side(rng);
            std::optional<RectInt> r = packer.Insert(w, h);
            if (!r) {
                ++refused;
                continue;
            }
            ASSERT_EQ(r->w, w);
            ASSERT_EQ(r->h, h);
            ASSERT_TRUE(r->x >= 0 && r->y >= 0 && r->x + w <= 256 && r->y + h <= 256);
            for (const RectInt& other : placed)
                ASSERT_FALSE(Overlap(*r, other));
            placed.push_back(*r);
        }
    };
    // Sides average 32, so 300 rectangles ask for about 300,000 pixels of a page that has 65,536:
    // some must be refused.
    place(300);
    ASSERT_GT(refused, 0) << "the page never filled";
    int area = 0;
    for (const RectInt& r : placed)
        area += r.w * r.h;
    EXPECT_GT(area, 256 * 256 * 6 / 10) << "too much of the page is wasted";

    // Every other one goes; new ones fit in what was freed, still without overlap.
    std::vector<RectInt> kept;
    // Odd places are removed and even ones kept, which leaves the gaps scattered over the page
    // instead of in one block.
    for (size_t i = 0; i < placed.size(); ++i) {
        if (i % 2)
            packer.Remove(placed[i]);
        else
            kept.push_back(placed[i]);
    }
    placed = kept;
    const size_t before = placed.size();
    refused = 0;
    place(100);
    EXPECT_GT(placed.size(), before + 10);

    for (const RectInt& r : placed)
        packer.Remove(r);
    EXPECT_TRUE(packer.empty());
    // An empty page is not enough: the freed pieces must have joined up again, or one rectangle of
    // the full size would find no room.
    EXPECT_TRUE(packer.Insert(256, 256));
}

TEST(AtlasPacker, RefusesWhatCannotFit) {
    AtlasPacker packer(64, 32);
    // An empty or negative side, then one pixel too wide and one too tall. 1×33 would fit a 64×32
    // page if turned on its side, so its refusal also shows that the packer does not turn
    // rectangles.
    for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {-1, 4}, {65, 1}, {1, 33}})
        EXPECT_FALSE(packer.Insert(w, h)) << w << "x" << h;
    // Fits only if none of the refused calls above took up any space.
    EXPECT_TRUE(packer.Insert(64, 32));
    EXPECT_FALSE(packer.Insert(1, 1));
}

TEST_F(RenderTest, AtlasPadsPicturesWithTheirEdgesAndOpensAPageWhenOneIsFull) {
    // 28×28 pictures with 2 pixels around take 32×32: four to a 64×64 page.
    TextureAtlas atlas({.pageSize = 64, .padding = 2, .maxSide = 64, .maxPages = 2});
    std::vector<PixelBuffer> pictures;
    std::vector<std::shared_ptr<Texture>> first;
    for (uint32_t i = 0; i < 4; ++i) {
        pictures.push_back(Noise(28, 28, 100 + i));
        first.push_back(atlas.Add(pictures.back()));
        ASSERT_TRUE(first.back());
        EXPECT_EQ(first.back()->width(), 28);
        EXPECT_EQ(first.back()->page(), first[0]->page());
        // A packed texture names the shared page as its page; one that equals its own page is not
        // packed.
        EXPECT_NE(first.back()->page(), first.back().get());
    }
    for (size_t i = 0; i < first.size(); ++i) {
        const RectInt r = first[i]->pageRect();
        // 62 is 64 − 2: the padding also has to fit between a picture and the border of the page.
        EXPECT_TRUE(r.x >= 2 && r.y >= 2 && r.x + r.w <= 62 && r.y + r.h <= 62) << i;
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(Overlap(Grown(r, 2), Grown(first[j]->pageRect(), 2))) << i << " and " << j;
    }
    EXPECT_EQ(atlas.pageCount(), 1);

    // The page as it is: around each picture its edge pixels again, so filtering at an edge never
    // reaches a neighbour.
    DrawList list;
    // The 64×64 page is drawn at 64×64 pixels, one to one, so the frame holds an exact copy of it
    // in its corner.
    list.AddRect(first[0]->page(), {0, 0, 64, 64}, {0, 0, 1, 1}, Color::White());
    host->renderer().Draw(list, Color::Black());
    const PixelBuffer page = host->renderer().ReadPixels();
    for (size_t i = 0; i < first.size(); ++i) {
        const RectInt r = first[i]->pageRect();
        // Runs 2 pixels past each side, and the clamp maps those back to the nearest edge pixel: x
        // = −2 reads column 0 and x = 29 reads column 27. In a corner both are clamped, giving the
        // corner pixel.
        for (int y = -2; y < r.h + 2; ++y) {
            for (int x = -2; x < r.w + 2; ++x)
                ASSERT_EQ(page.At(r.x + x, r.y + y),
                          pictures[i].At(std::clamp(x, 0, 27), std::clamp(y, 0, 27)))
                    << "picture " << i << " at " << x << "," << y;
        }
    }

    std::vector<std::shared_ptr<Texture>> second;
    for (int i = 0; i < 4; ++i)
        second.push_back(atlas.Add(Solid(28, 28, Color::Green())));
    ASSERT_TRUE(second[0]);
    EXPECT_NE(second[0]->page(), first[0]->page());
    EXPECT_EQ(atlas.pageCount(), 2);
    // No third page: the caller makes a texture of its own.
    EXPECT_FALSE(atlas.Add(Solid(28, 28, Color::Blue())));

    // A picture let go of frees its place.
    const RectInt freed = first[1]->pageRect();
    first[1].reset();
    // Both pages are full at this point and a third is not allowed, so the place just freed is the
    // only one it can get.
    std::shared_ptr<Texture> again = atlas.Add(Solid(28, 28, Color::Blue()));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->page(), first[0]->page());
    EXPECT_EQ(again->pageRect(), freed);

    // 61 pixels plus 2 on each side make 65, one more than the page is wide.
    EXPECT_FALSE(atlas.Accepts(61, 10));
    EXPECT_FALSE(atlas.Add(Solid(61, 10, Color::Blue())));
}

TEST_F(RenderTest, PackedPicturesDrawTheirOwnPixels) {
    TextureAtlas atlas({.pageSize = 128, .padding = 2, .maxSide = 128, .maxPages = 1});
    const std::pair<int, int> sizes[] = {{13, 7}, {30, 20}, {8, 8}, {25, 3}, {40, 11}};
    std::vector<PixelBuffer> pictures;
    std::vector<std::shared_ptr<Texture>> textures;
    for (uint32_t i = 0; i < std::size(sizes); ++i) {
        pictures.push_back(Noise(sizes[i].first, sizes[i].second, i + 1));
        textures.push_back(atlas.Add(pictures.back()));
        ASSERT_TRUE(textures.back());
    }
    DrawList list;
    int x = 3;
    for (size_t i = 0; i < pictures.size(); ++i) {
        list.AddRect(textures[i].get(),
                     {static_cast<float>(x), 10, static_cast<float>(pictures[i].width),
                      static_cast<float>(pictures[i].height)},
                     {0, 0, 1, 1}, Color::White());
        // Moves on by the picture's width and a gap of 5. The checking loop below repeats the same
        // walk from 3, so the two must be changed together.
        x += pictures[i].width + 5;
    }
    // The right half of the second one alone, as a sheet's sprite would be.
    const PixelBuffer& sheet = pictures[1];
    // Texture coordinates count within the picture, not the page: 0.5 to 1 of a 30-pixel width is
    // columns 15 to 29, drawn 15 wide and so again one to one.
    list.AddRect(textures[1].get(), {3, 50, 15, 20}, {0.5f, 0, 1, 1}, Color::White());
    // All six rectangles use the same page, so nothing forces a new command between them.
    EXPECT_EQ(list.commands().size(), 1u);

    host->renderer().Draw(list, Color::Black());
    const PixelBuffer frame = host->renderer().ReadPixels();
    x = 3;
    for (size_t i = 0; i < pictures.size(); ++i) {
        for (int py = 0; py < pictures[i].height; ++py) {
            for (int px = 0; px < pictures[i].width; ++px)
                ASSERT_EQ(frame.At(x + px, 10 + py), pictures[i].At(px, py))
                    << "picture " << i << " at " << px << "," << py;
        }
        x += pictures[i].width + 5;
    }
    for (int py = 0; py < 20; ++py) {
        for (int px = 0; px < 15; ++px)
            ASSERT_EQ(frame.At(3 + px, 50 + py), sheet.At(15 + px, py)) << px << "," << py;
    }
}

struct LookCase {
    const char* name;
    glm::vec3 position;
    float scale;
    float degrees;
    bool flipX;
    Color tint;
};

class PackedSpriteTest : public RenderTest, public ::testing::WithParamInterface<LookCase> {};

// Draws one picture twice with the same renderer, first from its own texture and then from the
// shared page, and compares the two frames.
TEST_P(PackedSpriteTest, LooksTheSameAsOnATextureOfItsOwn) {
    const LookCase& c = GetParam();
    // Edges unlike the neighbours in the page, a soft left column, a gradient inside.
    PixelBuffer picture(24, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 24; ++x) {
            uint8_t* p = &picture.rgba[static_cast<size_t>((y * 24 + x) * 4)];
            p[0] = static_cast<uint8_t>(x * 10);
            p[1] = static_cast<uint8_t>(y * 15);
            p[2] = static_cast<uint8_t>(255 - x * 10);
            p[3] = x == 0 ? 128 : 255;
        }
    }
    // The sprites with plain, strong colours stay alive in this list through both draws, so that a
    // filter reaching beyond the picture's padding has something to pick up.
    std::vector<std::shared_ptr<Sprite>> neighbours;
    neighbours.push_back(Sprite::FromPixels(Solid(24, 16, Color::Magenta()), 20));
    std::shared_ptr<Sprite> packed = Sprite::FromPixels(picture, 20);
    neighbours.push_back(Sprite::FromPixels(Solid(24, 16, Color::Yellow()), 20));
    for (auto& s : neighbours)
        ASSERT_TRUE(s->GetTexture());
    ASSERT_TRUE(packed->GetTexture());
    ASSERT_NE(packed->GetTexture()->page(), packed->GetTexture()) << "not packed";

    // The reference calls CreateTexture directly instead of FromPixels, which keeps it out of the
    // atlas. Its size and pixels per unit must equal those of the packed sprite, or the frames
    // would differ for that reason alone.
    auto alone = std::make_shared<Sprite>();
    alone->texture = host->renderer().CreateTexture(picture);
    alone->rect = {0, 0, 24, 16};
    alone->pixelsPerUnit = 20;

    // The 1×1 picture is only a placeholder; SetSprite replaces it before the first step.
    SpriteRenderer* r = AddSprite("S", Solid(1, 1, Color::White()), c.position);
    r->transform()->SetLocalScale({c.scale, c.scale, 1});
    r->transform()->SetLocalEulerAngles({0, 0, c.degrees});
    r->SetFlipX(c.flipX);
    r->SetColor(c.tint);
    r->SetSprite(alone);
    host->Step();
    const PixelBuffer want = host->Frame();
    r->SetSprite(packed);
    host->Step();
    const PixelBuffer got = host->Frame();

    int differing = 0, worst = 0;
    for (size_t i = 0; i < want.rgba.size(); ++i) {
        const int d = std::abs(int(want.rgba[i]) - int(got.rgba[i]));
        // A channel may be off by 1, which leaves room for rounding in the changed texture
        // coordinates. The largest difference is kept only for the message.
        differing += d > 1;
        worst = std::max(worst, d);
    }
    EXPECT_EQ(differing, 0) << "largest difference " << worst;
}

// The case's name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PackedSpriteTest,
    ::testing::Values(LookCase{"OneToOne", {0, 0, 0}, 1, 0, false, Color::White()},
                      LookCase{"Smaller", {0.33f, 0.21f, 0}, 0.75f, 0, false, Color::White()},
                      LookCase{"Magnified", {0.17f, -0.4f, 0}, 5.5f, 0, false, Color::White()},
                      LookCase{"Turned", {0.1f, 0.3f, 0}, 3, 30, false, Color::White()},
                      LookCase{"Flipped", {0.2f, 0, 0}, 2.5f, 0, true, Color::White()},
                      LookCase{"Tinted", {0.45f, 0.05f, 0}, 1.5f, 0, false, {1, 0.5f, 0.25f, 0.6f}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(RenderTest, SpritesOfManyPicturesDrawInOneCommand) {
    std::vector<std::shared_ptr<Sprite>> pictures;
    for (uint32_t i = 0; i < 10; ++i)
        pictures.push_back(Sprite::FromPixels(Noise(16, 16, 40 + i), 20));
    for (int i = 0; i < 30; ++i) {
        GameObject* o = world().CreateObject("S" + std::to_string(i));
        // i % 10 picks the column and the picture, i / 10 the row: sprite 13 is at (−2, 0) and
        // shares its picture with sprites 3 and 23.
        o->transform()->SetPosition({static_cast<float>(i % 10) - 5, static_cast<float>(i / 10) - 1, 0});
        o->AddComponent<SpriteRenderer>()->SetSprite(pictures[static_cast<size_t>(i % 10)]);
    }
    host->Step();
    // The camera's background, then every sprite.
    EXPECT_EQ(host->renderSystem().lastDrawList().commands().size(), 2u);
    // Sprite 3 sits at (-2, -1): pixels 152..168, 112..128; its middle is its own.
    const PixelBuffer third = Noise(16, 16, 43);
    EXPECT_EQ(host->Pixel(160, 120), third.At(8, 8));
}

TEST_F(RenderTest, TextsSharePagesAndAFullPageMakesRoomFromTheOldestUnusedText) {
    TextLayout layout;
    layout.fontSize = 12;
    // Texts of one size: the same words, told apart by a setting that does not change one line.
    auto keyed = [&](int i) {
        TextLayout l = layout;
        // Steps of 1/64 are exact in a float, so each i gives a different setting and thus a text
        // of its own for the cache.
        l.lineSpacing = 1 + static_cast<float>(i) / 64;
        return l;
    };
    const PixelBuffer probe = RasterizeText("Ab", layout).pixels;
    ASSERT_FALSE(probe.empty());
    const TextureAtlas::Options options{.pageSize = 64, .padding = 1, .maxSide = 64, .maxPages = 1};
    // A bare packer of the page's size counts how many such texts fit, so the test does not depend
    // on the font's measurements. The 2 is one pixel of padding on each side.
    AtlasPacker room(options.pageSize, options.pageSize);
    int fits = 0;
    while (room.Insert(probe.width + 2, probe.height + 2))
        ++fits;
    // At least three are needed: text 0 is held, text 1 has to go and text 2 has to stay.
    ASSERT_GE(fits, 3);

    TextureAtlas atlas(options);
    TextCache cache(512, 64u << 20, &atlas);
    std::shared_ptr<Texture> held = cache.Get("Ab", keyed(0)).texture;  // drawn somewhere: in use
    const Texture* page = held->page();
    ASSERT_NE(page, held.get());
    // Each returned texture is dropped at the end of its line, so these texts are left unused,
    // with 1 the oldest of them.
    for (int i = 1; i < fits; ++i)
        EXPECT_EQ(cache.Get("Ab", keyed(i)).texture->page(), page) << i;

    // The page is full: the oldest text nobody holds (1) makes room, the held one (0) stays.
    const std::shared_ptr<Texture> newest = cache.Get("Ab", keyed(fits)).texture;
    EXPECT_EQ(newest->page(), page);
    // The counter tells a kept text from a lost one: it stands still when Get finds the text and
    // rises by one when it must be drawn anew. Text 1 is asked for last, because fetching it again
    // needs room and could push out another text before that one was checked.
    const uint64_t rasterized = cache.rasterizations();
    cache.Get("Ab", keyed(0));
    EXPECT_EQ(cache.rasterizations(), rasterized);
    cache.Get("Ab", keyed(2));
    EXPECT_EQ(cache.rasterizations(), rasterized);
    cache.Get("Ab", keyed(1));
    EXPECT_EQ(cache.rasterizations(), rasterized + 1);
}

}  // namespace
}  // namespace tamsolo::test

/*
 * Drives the release of textures that are no longer drawn, through real rendered frames and the
 * shared text cache. The fixture saves generated pictures as PNG files, loads them as sprites and
 * hangs them under a screen object, so a whole screen can be hidden at once. A test hides screens,
 * steps the host, sets a warm limit in bytes and calls LetGoUndrawnTextures(), then looks at which
 * sprites still have a texture.
 */
#include "platform/render/texture_release.h"

#include "platform/render/image_file.h"
#include "platform/render/text_cache.h"
#include "platform/render/texture_atlas.h"
#include "render_fixture.h"

namespace tamsolo::test {
namespace {

// A picture that shows a wrong place in a page or a wrong decode: no two neighbouring pixels alike.
PixelBuffer Pattern(int w, int h, bool opaque) {
    PixelBuffer p(w, h);
    // Each pixel takes four bytes, so i / 4 is its index. At width 40, i = 164 is pixel 41, which
    // gives x = 1, y = 1 and the bytes 5, 7, 0.
    for (size_t i = 0; i < p.rgba.size(); i += 4) {
        const size_t x = (i / 4) % static_cast<size_t>(w), y = (i / 4) / static_cast<size_t>(w);
        p.rgba[i] = static_cast<uint8_t>(x * 5);
        p.rgba[i + 1] = static_cast<uint8_t>(y * 7);
        p.rgba[i + 2] = static_cast<uint8_t>((x + y) % 2 * 255);
        p.rgba[i + 3] = opaque ? 255 : 192;
    }
    return p;
}

class TextureReleaseTest : public RenderTest {
protected:
    // A screen of its own: a small picture (packed into a page) and a backdrop (a texture of its own).
    GameObject* AddScreen(const std::string& name, float x) {
        GameObject* screen = world().CreateObject(name);
        for (auto [file, pixels, y] : {std::tuple{name + "_cell", Pattern(40, 30, false), 2.0f},
                                       std::tuple{name + "_back", Pattern(300, 60, true), -2.0f}}) {
            EXPECT_TRUE(SaveImageFile(pixels, Folder() / (file + ".png"), ImageFormat::Png));
            GameObject* o = world().CreateObject(file, screen);
            o->transform()->SetPosition({x, y, 0});
            auto* r = o->AddComponent<SpriteRenderer>();
            r->SetSprite(Sprite::LoadFile(Folder() / (file + ".png"), file));
            // Appended picture first, backdrop second, so each screen takes two neighbouring
            // places in the order the screens were added.
            sprites.push_back(r->sprite());
        }
        return screen;
    }
    std::vector<std::shared_ptr<Sprite>> sprites;
};

TEST_F(TextureReleaseTest, AHiddenScreensPicturesGoBeyondTheWarmLimitAndComeBackAlike) {
    // (1200 + 18000) * 4 = 76800 bytes, exactly the two pictures of one screen.
    const size_t both = (40 * 30 + 300 * 60) * 4;
    struct Case {
        size_t warmLimit;
        bool kept;
    };
    for (const Case& c : {Case{0, false}, Case{both, true}}) {
        SCOPED_TRACE(c.warmLimit);
        // Drops the previous case's sprites, so the checks below see only this screen's two.
        sprites.clear();
        GameObject* screen = AddScreen("menu" + std::to_string(c.warmLimit), 0);
        host->Step();
        const PixelBuffer shown = host->Frame();
        screen->SetActive(false);
        host->Step();
        SpriteTextureBudget::Current()->SetWarmLimit(c.warmLimit);
        LetGoUndrawnTextures();
        for (const auto& s : sprites)
            EXPECT_EQ(s->texture != nullptr, c.kept) << s->ResourcePath();
        // The one page held only the small picture: it goes with it.
        EXPECT_EQ(TextureAtlas::Shared().pageCount(), c.kept ? 1 : 0);
        screen->SetActive(true);
        host->Step();
        EXPECT_EQ(host->Frame().rgba, shown.rgba);
        Destroy(screen);
        host->Step();
    }
}

TEST_F(TextureReleaseTest, WhatIsOnScreenStaysAndTheScreenLeftLastStaysWarm) {
    GameObject* first = AddScreen("first", -4);
    GameObject* second = AddScreen("second", 4);
    AddScreen("shown", 0);
    host->Step();
    // The screens are hidden one step apart, so first has gone undrawn longer than second. The
    // limit below has room for one screen's 76800 bytes, and the one left last gets it.
    first->SetActive(false);
    host->Step();
    second->SetActive(false);
    host->Step();
    SpriteTextureBudget::Current()->SetWarmLimit((40 * 30 + 300 * 60) * 4);
    LetGoUndrawnTextures();
    // sprites: first's, second's, then the shown screen's
    for (size_t i = 0; i < sprites.size(); ++i)
        EXPECT_EQ(sprites[i]->texture != nullptr, i >= 2) << sprites[i]->ResourcePath();
}

TEST_F(TextureReleaseTest, TextsOnlyTheCacheHoldsAreDroppedAndRasterisedAgainWhenAsked) {
    TextCache& cache = TextCache::Shared();
    TextLayout layout;
    layout.fontSize = 20;
    std::shared_ptr<Texture> held = cache.Get("Kept", layout).texture;
    // The returned texture is discarded at once, leaving the cache as its only holder, while held
    // keeps the other one in use.
    cache.Get("Dropped", layout);
    const uint64_t made = cache.rasterizations();
    EXPECT_EQ(cache.DropUnheld(), 1u);
    EXPECT_EQ(cache.Get("Kept", layout).texture, held);
    EXPECT_EQ(cache.rasterizations(), made);
    EXPECT_TRUE(cache.Get("Dropped", layout).texture);
    // Only the dropped text costs a new rasterisation; asking for the kept one left the count as
    // it was.
    EXPECT_EQ(cache.rasterizations(), made + 1);
}

}  // namespace
}  // namespace tamsolo::test

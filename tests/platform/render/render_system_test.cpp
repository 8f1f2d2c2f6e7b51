#include "platform/render/text_cache.h"
#include "render_fixture.h"

namespace tamsolo::test {
namespace {

TEST_F(RenderTest, UnchangedFramesAreSkippedAndAChangeDrawsOnce) {
    SpriteRenderer* r = AddSprite("S", Solid(40, 40, Color::White()), {0, 0, 0});
    RenderSystem& system = host->renderSystem();
    Renderer& renderer = host->renderer();
    host->Step();
    const uint64_t first = renderer.drawCount();
    EXPECT_EQ(first, 1u);

    host->Step(10);
    EXPECT_EQ(renderer.drawCount(), first);
    EXPECT_EQ(system.framesSkipped(), 10u);

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"move",
         [&] {
             r->transform()->SetPosition({1, 0, 0});
         }},
        {"tint", [&] { r->SetColor(Color::Red()); }},
        {"hide", [&] { r->gameObject()->SetActive(false); }},
        {"camera background", [&] { camera->SetBackgroundColor(Color::Green()); }},
        {"whole redraw asked", [&] { system.RequestFullRedraw(); }},
    };
    for (const Change& change : changes) {
        const uint64_t before = renderer.drawCount();
        change.apply();
        host->Step(3);
        EXPECT_EQ(renderer.drawCount(), before + 1) << change.what;
    }
    // Setting what is already there is no change.
    const uint64_t before = renderer.drawCount();
    camera->SetBackgroundColor(Color::Green());
    r->SetColor(Color::Red());
    host->Step(3);
    EXPECT_EQ(renderer.drawCount(), before);
    // A redraw asked for builds the frame, which comes out the same: nothing is drawn.
    const uint64_t built = system.framesDrawn();
    system.RequestRedraw();
    host->Step();
    EXPECT_EQ(system.framesDrawn(), built + 1);
    EXPECT_EQ(renderer.drawCount(), before);
}

TEST_F(RenderTest, PassesRunInOrderOfTheirOrderNumber) {
    RenderSystem& system = host->renderSystem();
    auto fill = [](Color c) {
        return [c](DrawList& list, glm::ivec2 size) {
            list.AddRect(nullptr, {0, 0, static_cast<float>(size.x), 10}, {0, 0, 1, 1}, c);
        };
    };
    // The passes are added out of order and fill the same 10-pixel strip, so its colour tells
    // which one ran last.
    system.AddPass(200, fill(Color::Green()));
    RenderSystem::PassId middle = system.AddPass(100, fill(Color::Red()));
    system.AddPass(-5, fill(Color::Yellow()));  // under the world's camera background
    host->Step();
    EXPECT_TRUE(ColorNear(host->Pixel(5, 5), Color::Green()));
    EXPECT_TRUE(ColorNear(host->Pixel(5, 50), kBackground));

    system.RemovePass(middle);
    system.AddPass(300, fill(Color::Red()));
    // No redraw is asked for, so removing and adding passes has to count as a change by itself.
    host->Step();
    EXPECT_TRUE(ColorNear(host->Pixel(5, 5), Color::Red()));
}

// A frame draws only where it changed: pixels written into a texture already drawn change it too, and
// a new texture at the address of a freed one is not taken for it.
TEST_F(RenderTest, RewrittenOrReplacedTexturePixelsAreDrawnAgain) {
    RenderSystem& system = host->renderSystem();
    Renderer& renderer = host->renderer();
    std::shared_ptr<Texture> texture = renderer.CreateTexture(Solid(20, 20, Color::Red()));
    system.AddPass(100, [&](DrawList& list, glm::ivec2) {
        list.AddRect(texture.get(), {10, 10, 20, 20}, {0, 0, 1, 1}, Color::White());
    });
    host->Step();
    ASSERT_TRUE(ColorNear(host->Pixel(20, 20), Color::Red()));

    const PixelBuffer green = Solid(20, 20, Color::Green());
    ASSERT_TRUE(renderer.UpdateTexture(*texture, {0, 0, 20, 20}, green.rgba.data(), 20 * 4));
    system.RequestRedraw();
    host->Step();
    EXPECT_TRUE(ColorNear(host->Pixel(20, 20), Color::Green()));

    texture.reset();
    texture = renderer.CreateTexture(Solid(20, 20, Color::Yellow()));
    system.RequestRedraw();
    host->Step();
    EXPECT_TRUE(ColorNear(host->Pixel(20, 20), Color::Yellow()));
    EXPECT_FALSE(system.damage().full());
}

TEST_F(RenderTest, NothingChangingCostsNoDrawingAcrossManyFrames) {
    for (int i = 0; i < 50; ++i)
        AddSprite("S" + std::to_string(i), Solid(8, 8, Color::White()),
                  {static_cast<float>(i % 10) - 5, 0, 0});
    int passRuns = 0;
    // A pass runs only on frames that are drawn: one run in 120 frames. Work needed on each frame
    // cannot live in a pass.
    host->renderSystem().AddPass(50, [&](DrawList&, glm::ivec2) { ++passRuns; });
    host->Step(120);
    EXPECT_EQ(passRuns, 1);
    EXPECT_EQ(host->renderer().drawCount(), 1u);
}

}  // namespace
}  // namespace tamsolo::test

namespace tamsolo::test {
namespace {

// Frames drawn the same way again may take faster paths (copies kept by the software backend); they
// must show the same picture as the first, and follow a change of picture at once.
TEST_F(RenderTest, RepeatedFramesShowTheSamePicture) {
    SpriteRenderer* tinted = AddSprite("Tinted", Solid(40, 40, Color::White()), {-4, 0, 0});
    tinted->SetColor({1, 0.5f, 0, 0.6f});
    tinted->transform()->SetLocalScale({1.5f, 1.5f, 1});
    // 16 pixels times 3.3 is 52.8, so this sprite's edges fall between pixels.
    SpriteRenderer* opaque = AddSprite("Opaque", Solid(16, 16, Color::Green()), {3, 1, 0});
    opaque->transform()->SetLocalScale({3.3f, 2, 1});
    TextCache cache;
    TextLayout layout;
    layout.fontSize = 28;
    std::shared_ptr<Texture> held;
    host->renderSystem().AddPass(100, [&](DrawList& list, glm::ivec2) {
        const TextCache::Entry& e = cache.Get("Hello", layout);
        // Shares ownership of the text's texture beyond the callback, because the list holds only
        // a raw pointer when it is drawn later.
        held = e.texture;
        list.AddRect(e.texture.get(), {10, 10, e.size.x, e.size.y}, {0, 0, 1, 1}, Color::Yellow());
    });
    host->Step();
    const PixelBuffer first = host->Frame();
    for (int i = 0; i < 3; ++i) {
        // Without the request the unchanged frame would be skipped, and the same drawing would be
        // compared with itself.
        host->renderSystem().RequestRedraw();
        host->Step();
    }
    const PixelBuffer later = host->Frame();
    int worst = 0;
    for (size_t i = 0; i < first.rgba.size(); ++i)
        worst = std::max(worst, std::abs(first.rgba[i] - later.rgba[i]));
    // Faster paths may round differently, so each channel byte may be off by up to 3 of 255.
    EXPECT_LE(worst, 3);

    // Another picture of the same size and tint draws as itself, not as the copy of the old one.
    tinted->SetSprite(Sprite::FromPixels(Solid(40, 40, Color::Black()), 20));
    host->Step();
    // Black at alpha 0.6 over blue leaves 0.4 blue. A stale copy of the white picture would give
    // (0.6, 0.3, 0.4) with this tint.
    EXPECT_TRUE(ColorNear(host->Pixel(120, 100), {0.0f, 0, 0.4f, 1}));
}

}  // namespace
}  // namespace tamsolo::test

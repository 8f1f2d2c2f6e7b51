#include "platform/render/image_file.h"
#include "render_fixture.h"

namespace tamsolo::test {
namespace {

// Backdrops (opaque, over 256 pixels) get textures of their own: those the budget counts.
TEST_F(RenderTest, PicturesNotDrawnLatelyAreLetGoBeyondTheBudgetAndComeBackWhenDrawn) {
    const size_t one = 300 * 300 * 4;
    Sprite::SetTextureBudget(2 * one);
    std::vector<std::shared_ptr<Sprite>> pictures;
    for (int i = 0; i < 6; ++i) {
        const auto file = Folder() / ("back" + std::to_string(i) + ".png");
        ASSERT_TRUE(SaveImageFile(Solid(300, 300, Color::Green()), file, ImageFormat::Png));
        pictures.push_back(Sprite::LoadFile(file, "back" + std::to_string(i)));
    }
    SpriteRenderer* shown = AddSprite("Shown", Solid(4, 4, Color::White()), {0, 0, 0});
    // A long session: each screen shows one picture, the last one again at the end.
    for (int i : {0, 1, 2, 3, 4, 5, 0}) {
        shown->SetSprite(pictures[static_cast<size_t>(i)]);
        host->Step();
        EXPECT_LE(Sprite::HeldTextureBytes(), 2 * one) << "after picture " << i;
        EXPECT_NE(pictures[static_cast<size_t>(i)]->texture, nullptr) << "the picture on screen stays";
    }
    EXPECT_TRUE(ColorNear(host->Pixel(200, 100), Color::Green()));  // decoded again, drawn as before
    size_t held = 0;
    for (const auto& p : pictures)
        held += p->texture ? 1 : 0;
    EXPECT_LE(held, 2u);
}

}  // namespace
}  // namespace tamsolo::test

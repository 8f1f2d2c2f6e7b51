#include <filesystem>
#include <fstream>

#include "platform/engine/log.h"
#include "platform/render/image_file.h"
#include "render_fixture.h"

namespace tamsolo::test {
namespace {

// Left half opaque, right half clear: what is drawn and what a press hits both show the decode.
PixelBuffer HalfSolid(int w, int h, const Color& c) {
    PixelBuffer p = Solid(w, h, c);
    for (int y = 0; y < h; ++y)
        for (int x = w / 2; x < w; ++x)
            p.rgba[(static_cast<size_t>(y) * w + x) * 4 + 3] = 0;
    return p;
}

TEST_F(RenderTest, PicturesDecodedSideBySideDrawAndHitAsThoseDecodedWhenDrawn) {
    const Color colours[] = {Color::Red(), Color::Green(), Color::White(), {1, 1, 0, 1}, {1, 0, 1, 1}};
    std::vector<std::shared_ptr<Sprite>> pictures;
    for (int i = 0; i < 5; ++i) {
        // Small ones go to an atlas page, the 300-pixel one gets a texture of its own.
        const int w = i == 4 ? 300 : 40;
        const auto file = Folder() / ("p" + std::to_string(i) + ".png");
        ASSERT_TRUE(SaveImageFile(HalfSolid(w, 40, colours[i]), file, ImageFormat::Png));
        pictures.push_back(Sprite::LoadFile(file, "p" + std::to_string(i)));
        pictures.back()->pixelsPerUnit = 20;  // a pixel of the picture on a pixel of the screen
    }
    for (auto& p : pictures)
        p->RequestDecode();
    for (int i = 0; i < 4; ++i) {
        SpriteRenderer* r = AddSprite("P" + std::to_string(i), Solid(1, 1, Color::Black()),
                                      {-8.0f + 3.0f * static_cast<float>(i), 2, 0});
        r->SetSprite(pictures[static_cast<size_t>(i)]);
    }
    AddSprite("Wide", Solid(1, 1, Color::Black()), {0, -2, 0})->SetSprite(pictures[4]);
    host->Step();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const int centre = 40 + 60 * i;
        EXPECT_TRUE(ColorNear(host->Pixel(centre - 10, 60), colours[i]));
        EXPECT_TRUE(ColorNear(host->Pixel(centre + 10, 60), kBackground));
        EXPECT_TRUE(pictures[static_cast<size_t>(i)]->SolidAt(5, 20));
        EXPECT_FALSE(pictures[static_cast<size_t>(i)]->SolidAt(35, 20));
    }
    EXPECT_TRUE(ColorNear(host->Pixel(100, 140), colours[4]));
    EXPECT_TRUE(ColorNear(host->Pixel(300, 140), kBackground));
    EXPECT_FALSE(pictures[4]->SolidAt(200, 20));
}

TEST_F(RenderTest, APictureThatFailsOnAWorkerShowsThePlaceholderWithOneLine) {
    const auto file = Folder() / "broken.png";
    ASSERT_TRUE(SaveImageFile(Solid(64, 64, Color::Green()), file, ImageFormat::Png));
    // The header reads, the pixels do not.
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
    Log::Capture log;
    auto picture = Sprite::LoadFile(file, "broken");
    picture->RequestDecode();
    AddSprite("Broken", Solid(1, 1, Color::Black()), {0, 0, 0})->SetSprite(picture);
    host->Step();
    host->Step();
    EXPECT_TRUE(picture->placeholder);
    size_t lines = 0;
    for (const Log::Line& line : log.Lines())
        lines += line.text.find("sprite \"broken\"") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1u);
}

}  // namespace
}  // namespace tamsolo::test

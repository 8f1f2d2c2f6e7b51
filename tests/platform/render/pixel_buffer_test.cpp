#include "platform/render/pixel_buffer.h"

#include <gtest/gtest.h>

namespace tamsolo {
namespace {

PixelBuffer Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    PixelBuffer p(w, h);
    for (size_t i = 0; i < p.rgba.size(); i += 4) {
        p.rgba[i] = r;
        p.rgba[i + 1] = g;
        p.rgba[i + 2] = b;
        p.rgba[i + 3] = a;
    }
    return p;
}

TEST(ShrinkToFit, KeepsTheProportionsWithinTheBoxAndThePixelLimit) {
    const struct {
        int w, h, maxW, maxH;
        size_t maxPixels;
        int wantW, wantH;
    } cases[] = {
        {800, 600, 920, 690, 1 << 20, 800, 600},    // fits: unchanged
        {4096, 4096, 920, 690, 1 << 20, 690, 690},  // the box's height
        {4000, 3000, 920, 690, 1 << 20, 920, 690},  // exactly the box
        {2000, 2000, 4000, 4000, 10000, 100, 100},  // the pixel limit
        {5000, 10, 920, 690, 1 << 20, 920, 1},      // never below one row
    };
    for (const auto& c : cases) {
        const PixelBuffer source = Solid(c.w, c.h, 10, 200, 30, 255);
        const PixelBuffer out = ShrinkToFit(source.view(), c.maxW, c.maxH, c.maxPixels);
        EXPECT_EQ(out.width, c.wantW) << c.w << "x" << c.h;
        EXPECT_EQ(out.height, c.wantH) << c.w << "x" << c.h;
        EXPECT_EQ(out.rgba.size(), static_cast<size_t>(out.width) * out.height * 4);
        EXPECT_EQ(out.At(out.width - 1, out.height - 1), source.At(0, 0)) << c.w << "x" << c.h;
    }
}

TEST(ShrinkToFit, APixelIsTheMeanOfWhatItCoversWeightedByAlpha) {
    PixelBuffer source = Solid(4, 2, 0, 0, 0, 0);
    // Left half: one opaque red pixel among transparent ones; right half: white and black, opaque.
    source.rgba[0] = 255, source.rgba[3] = 255;
    for (int x = 2; x < 4; ++x)
        for (int y = 0; y < 2; ++y) {
            uint8_t* p = &source.rgba[(static_cast<size_t>(y) * 4 + x) * 4];
            p[0] = p[1] = p[2] = x == 2 ? 255 : 0;
            p[3] = 255;
        }
    // Rows padded past their pixels, as a decoded surface's may be.
    std::vector<uint8_t> padded(2 * 20, 0xEE);
    for (int y = 0; y < 2; ++y)
        std::copy_n(&source.rgba[static_cast<size_t>(y) * 16], 16, &padded[static_cast<size_t>(y) * 20]);
    const PixelBuffer out = ShrinkToFit(PixelView{4, 2, 20, padded.data()}, 2, 1, 100);
    ASSERT_EQ(out.width, 2);
    ASSERT_EQ(out.height, 1);
    const std::vector<uint8_t> want = {255, 0, 0, 64, 128, 128, 128, 255};
    EXPECT_EQ(out.rgba, want);
}

}  // namespace
}  // namespace tamsolo

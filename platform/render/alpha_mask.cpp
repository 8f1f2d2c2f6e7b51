/*
 * Builds a bit mask of a picture's solid pixels in two passes: the first finds their bounding box
 * and counts them, the second sets one bit for each inside that box.
 */
#include "platform/render/alpha_mask.h"

#include <algorithm>

namespace tamsolo {

namespace {
constexpr uint8_t kSolidAlpha = 128;
}

std::shared_ptr<const AlphaMask> AlphaMask::Build(const PixelView& pixels) {
    const int w = pixels.width, h = pixels.height;
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    size_t solid = 0;
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = pixels.row(y);
        int first = -1, last = -1;
        for (int x = 0; x < w; ++x) {
            if (row[x * 4 + 3] < kSolidAlpha) continue;
            if (first < 0) first = x;
            last = x;
            ++solid;
        }
        if (first < 0) continue;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        y0 = std::min(y0, y);
        y1 = y;
    }
    // An empty picture ends here as well, since 0 equals 0.
    if (solid == static_cast<size_t>(w) * static_cast<size_t>(h)) return nullptr;
    auto mask = std::make_shared<AlphaMask>();
    if (x1 < 0) return mask;  // nothing solid: no point hits
    mask->boxX_ = x0;
    mask->boxY_ = y0;
    mask->boxW_ = x1 - x0 + 1;
    mask->boxH_ = y1 - y0 + 1;
    // Rounded up to whole words: a box of 10 by 7 needs 70 bits, so 2 words.
    mask->bits_.assign((static_cast<size_t>(mask->boxW_) * static_cast<size_t>(mask->boxH_) + 63) / 64, 0);
    for (int y = 0; y < mask->boxH_; ++y) {
        const uint8_t* row = pixels.row(y + y0) + static_cast<ptrdiff_t>(x0) * 4;
        const size_t base = static_cast<size_t>(y) * static_cast<size_t>(mask->boxW_);
        for (int x = 0; x < mask->boxW_; ++x) {
            if (row[x * 4 + 3] >= kSolidAlpha) {
                // Rows follow each other without padding, as Solid expects: x = 9, y = 6 in that
                // box is bit 69, which is bit 5 of word 1.
                const size_t bit = base + static_cast<size_t>(x);
                mask->bits_[bit >> 6] |= uint64_t{1} << (bit & 63);
            }
        }
    }
    return mask;
}

}  // namespace tamsolo

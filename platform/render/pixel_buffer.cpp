/*
 * Fills pictures with one colour and makes reduced copies of them by averaging blocks of source
 * pixels. Shrinking first settles the output size, then either copies rows unchanged or adds up
 * one band of source rows for each output row and divides the totals. The source is only read
 * through its view, and the result owns tightly packed rows.
 */
#include "platform/render/pixel_buffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tamsolo {

namespace {
uint8_t ToByte(float v) {
    float clamped = v < 0 ? 0 : (v > 1 ? 1 : v);
    return static_cast<uint8_t>(std::lround(clamped * 255.0f));
}
}  // namespace

void PixelBuffer::Fill(const Color& c) {
    const uint8_t bytes[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        rgba[i] = bytes[0];
        rgba[i + 1] = bytes[1];
        rgba[i + 2] = bytes[2];
        rgba[i + 3] = bytes[3];
    }
}

PixelBuffer ShrinkToFit(const PixelView& source, int maxWidth, int maxHeight, size_t maxPixels) {
    if (source.width <= 0 || source.height <= 0) return {};
    const double w = source.width;
    const double h = source.height;
    // The tightest limit wins, and 1.0 prevents enlarging: 4000x3000 into 2000x2000 with 3000000
    // pixels gives min(1, 0.5, 0.667, 0.5), so 2000x1500.
    const double scale =
        std::min({1.0, maxWidth / w, maxHeight / h, std::sqrt(static_cast<double>(maxPixels) / (w * h))});
    // Truncation keeps within the limits, but a side never drops below 1, so a very thin picture
    // survives.
    PixelBuffer out(std::max(1, static_cast<int>(w * scale)), std::max(1, static_cast<int>(h * scale)));
    const size_t outRow = static_cast<size_t>(out.width) * 4;
    // Copied row by row because the source pitch may be wider than a packed row.
    if (out.width == source.width && out.height == source.height) {
        for (int y = 0; y < out.height; ++y)
            std::memcpy(&out.rgba[static_cast<size_t>(y) * outRow], source.row(y), outRow);
        return out;
    }
    // Output column x covers source columns [first[x], first[x + 1]); rows likewise, one band at a time.
    std::vector<int> first(static_cast<size_t>(out.width) + 1);
    // The output is never wider than the source, so each range holds at least one column and count
    // below cannot be zero; 5 columns into 2 give bounds 0, 2, 5.
    for (int x = 0; x <= out.width; ++x)
        first[static_cast<size_t>(x)] = static_cast<int>(int64_t{x} * source.width / out.width);
    std::vector<uint64_t> sums(outRow);
    for (int y = 0; y < out.height; ++y) {
        const int top = static_cast<int>(int64_t{y} * source.height / out.height);
        const int bottom = static_cast<int>(int64_t{y + 1} * source.height / out.height);
        std::fill(sums.begin(), sums.end(), 0);
        for (int sy = top; sy < bottom; ++sy) {
            const uint8_t* row = source.row(sy);
            for (size_t x = 0; x < static_cast<size_t>(out.width); ++x) {
                uint64_t* sum = &sums[x * 4];
                for (int sx = first[x]; sx < first[x + 1]; ++sx) {
                    const uint8_t* p = row + static_cast<ptrdiff_t>(sx) * 4;
                    const uint64_t a = p[3];
                    sum[0] += p[0] * a;
                    sum[1] += p[1] * a;
                    sum[2] += p[2] * a;
                    sum[3] += a;
                }
            }
        }
        uint8_t* to = &out.rgba[static_cast<size_t>(y) * outRow];
        for (size_t x = 0; x < static_cast<size_t>(out.width); ++x) {
            const uint64_t* sum = &sums[x * 4];
            const uint64_t count =
                static_cast<uint64_t>(first[x + 1] - first[x]) * static_cast<uint64_t>(bottom - top);
            // Dividing by summed alpha keeps hidden colours out: opaque red beside a transparent
            // pixel stays red 255, with alpha (255 + 1) / 2 = 128. Wholly transparent blocks
            // become zero instead of dividing by zero.
            for (int c = 0; c < 3; ++c)
                to[x * 4 + c] = static_cast<uint8_t>(sum[3] ? (sum[c] + sum[3] / 2) / sum[3] : 0);
            to[x * 4 + 3] = static_cast<uint8_t>((sum[3] + count / 2) / count);
        }
    }
    return out;
}

}  // namespace tamsolo

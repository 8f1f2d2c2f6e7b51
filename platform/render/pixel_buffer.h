#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/color.h"

namespace tamsolo {

/// RGBA bytes of a picture inside memory laid out by someone else: `pitch` bytes from one row to the next.
struct PixelView {
    int width = 0;
    int height = 0;
    int pitch = 0;
    const uint8_t* data = nullptr;

    const uint8_t* row(int y) const { return data + static_cast<ptrdiff_t>(y) * pitch; }
};

/// A picture in main memory: RGBA bytes (straight alpha), rows from the top, no padding between rows.
struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  ///< width * height * 4 bytes

    PixelBuffer() = default;
    PixelBuffer(int w, int h)
        : width(w), height(h), rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0) {}

    bool empty() const { return width <= 0 || height <= 0; }
    PixelView view() const { return {width, height, width * 4, rgba.data()}; }
    /// The pixel at x, y (origin top left); transparent black outside the picture.
    Color At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
        const uint8_t* p =
            &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        return Color::FromBytes(p[0], p[1], p[2], p[3]);
    }
    void Fill(const Color& c);
};

/// `source` made smaller where need be to fit within maxWidth x maxHeight and maxPixels, keeping its
/// proportions: each pixel is the alpha-weighted mean of the ones it covers. A plain copy when it fits.
PixelBuffer ShrinkToFit(const PixelView& source, int maxWidth, int maxHeight, size_t maxPixels);

}  // namespace tamsolo

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/pixel_buffer.h"

namespace tamsolo {

/// Where a picture is solid: one bit per pixel (alpha at least half) over the box that holds every solid
/// pixel, so a shape on a large transparent page costs little. Pointer hit tests read it instead of the
/// picture's bounding box.
class AlphaMask {
public:
    /// The mask of `pixels`; nullptr when every pixel is solid (a hit anywhere counts).
    static std::shared_ptr<const AlphaMask> Build(const PixelView& pixels);
    static std::shared_ptr<const AlphaMask> Build(const PixelBuffer& pixels) { return Build(pixels.view()); }

    /// Whether the pixel at x, y (origin top left of the picture) is solid; false outside the picture.
    bool Solid(int x, int y) const {
        x -= boxX_;
        y -= boxY_;
        if (x < 0 || y < 0 || x >= boxW_ || y >= boxH_) return false;
        const size_t bit = static_cast<size_t>(y) * static_cast<size_t>(boxW_) + static_cast<size_t>(x);
        return (bits_[bit >> 6] >> (bit & 63)) & 1u;
    }
    /// The box of the solid pixels (empty for a fully transparent picture), in picture pixels.
    int boxX() const { return boxX_; }
    int boxY() const { return boxY_; }
    int boxWidth() const { return boxW_; }
    int boxHeight() const { return boxH_; }
    size_t byteSize() const { return bits_.size() * sizeof(uint64_t); }

private:
    int boxX_ = 0, boxY_ = 0, boxW_ = 0, boxH_ = 0;
    std::vector<uint64_t> bits_;
};

}  // namespace tamsolo

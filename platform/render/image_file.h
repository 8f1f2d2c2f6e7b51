#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/render/pixel_buffer.h"
#include "platform/render/texture.h"

namespace tamsolo {

enum class ImageFormat { Png, Jpeg };

/// Decodes a PNG or JPEG file; empty with `error` set when it is missing or broken.
std::optional<PixelBuffer> DecodeImageFile(const std::filesystem::path& file, std::string* error = nullptr);
/// Decodes a picture held in memory (a downloaded one).
std::optional<PixelBuffer> DecodeImageBytes(std::span<const uint8_t> bytes, std::string* error = nullptr);

/// A picture decoded into memory that is not cleared first, `padding` pixels in from each side of it:
/// room for the frame of repeated edge pixels an atlas page puts around it.
struct FramedPixels {
    int width = 0;
    int height = 0;
    int padding = 0;
    std::unique_ptr<uint8_t[]> bytes;  ///< (width + 2 padding) × (height + 2 padding) RGBA pixels

    int pitch() const { return (width + 2 * padding) * 4; }
    /// The picture itself, inside the frame.
    PixelView view() const {
        return {
            width, height, pitch(),
            bytes.get() + static_cast<ptrdiff_t>(padding) * pitch() + static_cast<ptrdiff_t>(padding) * 4};
    }
};

/// The size of the picture in `file`, from a PNG's header alone (other formats are decoded to learn it).
std::optional<RectInt> ReadImageSize(const std::filesystem::path& file, std::string* error = nullptr);
/// Decodes a picture shipped with the app: a PNG straight into its place, without the zlib and chunk
/// checksums (a damaged file still fails on its structure); other formats through DecodeImageFile.
std::optional<FramedPixels> DecodeAssetImage(const std::filesystem::path& file, int padding,
                                             std::string* error = nullptr);

/// Writes the picture to `file` through a temporary file beside it and a rename, so a reader never sees
/// half a file and an earlier file is replaced whole. False with `error` set on failure.
bool SaveImageFile(const PixelBuffer& pixels, const std::filesystem::path& file, ImageFormat format,
                   std::string* error = nullptr, int jpegQuality = 90);

}  // namespace tamsolo

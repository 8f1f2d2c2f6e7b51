#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "platform/render/pixel_buffer.h"

namespace tamsolo {

enum class ImageFormat { Png, Jpeg };

/// Decodes a PNG or JPEG file; empty with `error` set when it is missing or broken.
std::optional<PixelBuffer> DecodeImageFile(const std::filesystem::path& file, std::string* error = nullptr);
/// Decodes a picture held in memory (a downloaded one).
std::optional<PixelBuffer> DecodeImageBytes(std::span<const uint8_t> bytes, std::string* error = nullptr);

/// Writes the picture to `file` through a temporary file beside it and a rename, so a reader never sees
/// half a file and an earlier file is replaced whole. False with `error` set on failure.
bool SaveImageFile(const PixelBuffer& pixels, const std::filesystem::path& file, ImageFormat format,
                   std::string* error = nullptr, int jpegQuality = 90);

}  // namespace tamsolo

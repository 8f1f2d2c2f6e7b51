#pragma once

#include <filesystem>
#include <string_view>

#include "platform/render/image_file.h"

namespace tamsolo {

/// Saves the current screen (the last drawn frame; one is drawn first if needed) as `folder`/`fileName`,
/// replacing an earlier file atomically. The content is PNG whatever the name says unless the caller asks
/// for JPEG. `fileName` must be a plain file name (no folders); false with an error line otherwise, or
/// when there is no screen or the file cannot be written.
bool CaptureScreenshot(const std::filesystem::path& folder, std::string_view fileName,
                       ImageFormat format = ImageFormat::Png);

}  // namespace tamsolo

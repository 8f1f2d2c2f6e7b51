/*
 * Writes the current screen to an image file in a fixed order: check the name, get the frame, make
 * the folder, write. A refused name therefore causes no drawing, and the folder is made only once
 * there is a frame to save.
 */
#include "platform/render/screen_capture.h"

#include <string>

#include "platform/engine/log.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"

namespace tamsolo {

namespace {
// The name comes from the caller but must not steer the file outside the folder it gave.
bool IsPlainFileName(std::string_view name) {
    // Both slashes are refused on every platform, so "a\b.png" fails even where a backslash is
    // legal in a name.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}
}  // namespace

bool CaptureScreenshot(const std::filesystem::path& folder, std::string_view fileName, ImageFormat format) {
    if (!IsPlainFileName(fileName)) {
        Log::Error("screen capture: \"" + std::string(fileName) +
                   "\" is not a plain file name; nothing saved");
        return false;
    }
    PixelBuffer frame;
    if (RenderSystem* system = RenderSystem::Current()) {
        frame = system->CaptureFrame();
    } else if (Renderer* renderer = Renderer::Current(); renderer && renderer->KeepsFrame()) {
        // With no render system there is no draw list to draw again, so only a renderer that keeps
        // its frame after Present can be read.
        frame = renderer->ReadPixels();
    }
    // Also catches a failed read, which can come back as an empty buffer.
    if (frame.empty()) {
        Log::Error("screen capture: there is no screen to capture; \"" + std::string(fileName) +
                   "\" not saved");
        return false;
    }
    std::error_code ec;
    // The error code keeps this from throwing; if the folder could not be made, the write below
    // fails and reports it.
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / std::string(fileName);
    std::string error;
    if (!SaveImageFile(frame, file, format, &error)) {
        Log::Error("screen capture: cannot write " + file.string() + ": " + error);
        return false;
    }
    Log::Info("screen capture saved to " + file.string());
    return true;
}

}  // namespace tamsolo

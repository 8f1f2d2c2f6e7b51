#include "app/renderer_choice.h"

#include <SDL.h>
#include <unistd.h>

#include "platform/engine/data_file.h"
#include "platform/engine/log.h"

namespace tamsolo {

namespace {
constexpr const char* kFile = "renderer.txt";

// What was found holds for this kind of display only (a session under another video driver probes anew).
std::string Key(bool software) {
    const char* driver = SDL_GetCurrentVideoDriver();
    return std::string(software ? "software " : "gl ") + (driver ? driver : "-") + "\n";
}
}  // namespace

Window::Options::Drawing ChooseDrawing(const std::string& flag, const std::filesystem::path& dataFolder) {
    using Drawing = Window::Options::Drawing;
    if (flag == "gl") return Drawing::Gl;
    if (flag == "software") return Drawing::Software;
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Drawing::Probe;
    const DataFileRead known = ReadDataFile(dataFolder / kFile, 256);
    if (!known) return Drawing::Probe;
    if (known.bytes == Key(true)) return Drawing::Software;
    if (known.bytes == Key(false)) return Drawing::Gl;
    return Drawing::Probe;
}

void RememberDrawing(const std::filesystem::path& dataFolder, bool software) {
    std::string error, setAside;
    const int fd = OpenDataFileForWrite(dataFolder / kFile, false, error, setAside);
    if (!setAside.empty()) Log::Warning(setAside);
    if (fd < 0) {
        Log::Warning("the renderer found is not kept: " + error);
        return;
    }
    const std::string text = Key(software);
    if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        Log::Warning("the renderer found is not kept whole");
    ::close(fd);
}

}  // namespace tamsolo

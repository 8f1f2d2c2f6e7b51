#pragma once

#include <filesystem>
#include <string>

#include "platform/render/window.h"

namespace tamsolo {

/// Which renderer the window is made for. "gl" and "software" are taken as asked; "auto" uses what an
/// earlier start on this machine found out (kept in the data folder), and probes GL only when nothing
/// is known yet, so a machine pays for GL's start-up once at most.
Window::Options::Drawing ChooseDrawing(const std::string& flag, const std::filesystem::path& dataFolder);

/// Keeps what a probing start found (software or GL) for the next "auto" start.
void RememberDrawing(const std::filesystem::path& dataFolder, bool software);

}  // namespace tamsolo

#pragma once

#include <filesystem>

namespace tamsolo {

/// The file CMake writes beside the programs of a build tree; it names the source tree's assets/.
inline constexpr const char* kSourceAssetsFile = "source-assets.txt";

/// The running program's own file (from /proc/self/exe); empty if the system does not say.
std::filesystem::path RunningExecutable();

/// The folder that `folder`'s source-assets.txt names (its first line); empty when there is no such
/// regular file or it names nothing.
std::filesystem::path SourceAssetsNamedIn(const std::filesystem::path& folder);

/// The source tree's assets/ for a program that runs from its build tree, else empty. The path is read
/// beside the program rather than compiled in, so no build path ends up in a binary, and an installed
/// copy, with no such file beside it, never reaches into a source tree.
const std::filesystem::path& BuildTreeAssets();

}  // namespace tamsolo

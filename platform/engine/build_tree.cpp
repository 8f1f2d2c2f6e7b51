/*
 * Finds an assets folder through a small text file beside the running program: the executable's
 * link gives the folder to look in, and the first line of the file there is the answer.
 */
#include "platform/engine/build_tree.h"

#include <fstream>
#include <string>
#include <system_error>

namespace tamsolo {

std::filesystem::path RunningExecutable() {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self;
}

std::filesystem::path SourceAssetsNamedIn(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kSourceAssetsFile;
    std::error_code ec;
    // Only a regular file: a pipe put there would hold the start up.
    if (folder.empty() || !std::filesystem::is_regular_file(file, ec)) return {};
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

const std::filesystem::path& BuildTreeAssets() {
    // Looked up on the first call and kept, so a later change to the file is not seen until the
    // program restarts.
    static const std::filesystem::path assets = SourceAssetsNamedIn(RunningExecutable().parent_path());
    return assets;
}

}  // namespace tamsolo

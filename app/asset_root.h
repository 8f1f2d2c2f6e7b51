#pragma once

#include <filesystem>
#include <string>

#include "platform/engine/build_tree.h"

namespace tamsolo {

/// What the app knows when it looks for its asset folder.
struct AssetSearch {
    std::string option;                  ///< --assets DIR (empty: not given)
    std::string environment;             ///< TAMSOLO_ASSETS (empty: not set)
    std::filesystem::path executable;    ///< the running program
    std::filesystem::path installed;     ///< the installed asset folder, relative to the program's folder
    std::filesystem::path buildTree;     ///< the build tree holding the program (empty: none)
    std::filesystem::path sourceAssets;  ///< assets/ of the source tree it was built from
};

struct AssetRoot {
    std::filesystem::path path;  ///< empty when none was found
    std::string error;           ///< why not, naming every place looked at
};

/// The asset folder: --assets, else TAMSOLO_ASSETS (a folder asked for by name is used or refused,
/// never passed over), else the installed folder beside the program, else the source tree's assets/
/// when the program runs from inside its build tree. A folder counts when it holds Scenes/build.json.
AssetRoot FindAssetRoot(const AssetSearch& search);

/// The search for this program as built and installed.
AssetSearch DefaultAssetSearch(std::string option);

}  // namespace tamsolo

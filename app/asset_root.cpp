/*
 * Picks the one folder the app loads its assets from. DefaultAssetSearch gathers the candidates,
 * and FindAssetRoot tries them in order of precedence and returns either a path or an error, not
 * both. Only the marker file is tested, so a folder passes or fails without its other contents
 * being looked at.
 */
#include "app/asset_root.h"

#include <cstdlib>
#include <system_error>

namespace tamsolo {

namespace {

namespace fs = std::filesystem;

bool HoldsAssets(const fs::path& folder) {
    std::error_code ec;
    return !folder.empty() && fs::is_regular_file(folder / "Scenes" / "build.json", ec);
}

// Resolves links in the part of the path that exists, so a program reached through a symlink still
// compares by its real place; on an error only the text is tidied.
fs::path Canonical(const fs::path& path) {
    std::error_code ec;
    fs::path out = fs::weakly_canonical(path, ec);
    return ec ? path.lexically_normal() : out;
}

// Compares whole path components, not text prefixes: /b/app against /b gives app and is inside,
// while /bc/app gives ../bc/app and is not.
bool IsInside(const fs::path& path, const fs::path& folder) {
    if (path.empty() || folder.empty()) return false;
    const fs::path relative = Canonical(path).lexically_relative(Canonical(folder));
    return !relative.empty() && *relative.begin() != "..";
}

AssetRoot Named(const std::string& folder, const char* from) {
    if (HoldsAssets(folder)) return {fs::path(folder), {}};
    return {{}, "the asset folder " + folder + " (from " + from + ") holds no Scenes/build.json"};
}

}  // namespace

AssetRoot FindAssetRoot(const AssetSearch& search) {
    if (!search.option.empty()) return Named(search.option, "--assets");
    if (!search.environment.empty()) return Named(search.environment, "TAMSOLO_ASSETS");

    std::string looked;
    if (!search.executable.empty() && !search.installed.empty()) {
        const fs::path installed = (search.executable.parent_path() / search.installed).lexically_normal();
        if (HoldsAssets(installed)) return {installed, {}};
        looked = installed.string();
    }
    if (IsInside(search.executable, search.buildTree)) {
        if (HoldsAssets(search.sourceAssets)) return {search.sourceAssets, {}};
        looked += (looked.empty() ? "" : ", ") + search.sourceAssets.string();
    }
    return {{},
            "no asset folder found (looked in " + (looked.empty() ? std::string("no place") : looked) +
                "); give one with --assets DIR or TAMSOLO_ASSETS"};
}

AssetSearch DefaultAssetSearch(std::string option) {
    AssetSearch s;
    s.option = std::move(option);
    if (const char* env = std::getenv("TAMSOLO_ASSETS")) s.environment = env;
    s.executable = RunningExecutable();
    s.installed = TAMSOLO_INSTALLED_ASSETS;
    s.sourceAssets = BuildTreeAssets();
    // With no source assets buildTree stays empty, which makes IsInside false and skips that
    // fallback.
    if (!s.sourceAssets.empty()) s.buildTree = s.executable.parent_path();
    return s;
}

}  // namespace tamsolo

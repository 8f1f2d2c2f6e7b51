/*
 * Finds, loads and shares assets by type and path. Loaders and the set of releasable types belong
 * to the process, while the root folder and the cache belong to the current world. LoadAs is the
 * centre: it answers from the cache if it can, otherwise picks the loader, checks the path,
 * searches for the file and stores the outcome, even a failure. LoadAllAs only gathers names and
 * sends each one through LoadAs. Loaders have to be registered before the first request, because a
 * request without one is cached as a failure as well.
 */
#include "platform/engine/resources.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "platform/engine/build_tree.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace tamsolo {

namespace {
struct LoaderEntry {
    // The order is the order of preference, and each entry includes its dot, as it is appended
    // directly to the path.
    std::vector<std::string> extensions;
    Resources::Loader load;
};

// How a type is read from a file is a fact of the type, registered once like the type registry.
std::unordered_map<std::type_index, LoaderEntry>& Loaders() {
    // Created on first use, so registration also works while other static objects are still being
    // initialized.
    static std::unordered_map<std::type_index, LoaderEntry> loaders;
    return loaders;
}

// One world's: where resource paths point and what has been loaded from there.
struct ResourceState {
    std::filesystem::path root = BuildTreeAssets();
    // The type is part of the key, so one path asked for as two types makes two entries. A null
    // value is a remembered failure, not an absent entry.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> cache;
};

ResourceState* State() {
    return World::GetCurrent<ResourceState>();
}

const LoaderEntry* FindLoader(std::type_index type) {
    auto it = Loaders().find(type);
    // The pointer leads into the map. Entries of an unordered_map stay in place when it grows, so
    // it remains valid if more loaders are registered.
    return it == Loaders().end() ? nullptr : &it->second;
}

// The first of the loader's extensions that names a file under `root`; `path` already checked as safe.
std::filesystem::path FindFileIn(const LoaderEntry& loader, const std::filesystem::path& root,
                                 std::string_view path) {
    for (const std::string& ext : loader.extensions) {
        // The extension is appended rather than replacing one, so "Icon.small" becomes
        // "Icon.small.png". With {".png", ".jpg"}, the .jpg file is used only if there is no .png
        // file.
        std::filesystem::path file = root / (std::string(path) + ext);
        // With the error_code overload, an unreadable or missing location counts as not found
        // instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return {};
}
}  // namespace

void Resources::SetRoot(std::filesystem::path root) {
    ResourceState* s = State();
    if (!s) {
        Log::Error("no world, so the resource folder stays " + BuildTreeAssets().string());
        return;
    }
    s->root = std::move(root);
    // The keys are relative to the old root, so both assets and failures would be wrong for the
    // new one. Assets put in with AddAs are dropped as well.
    s->cache.clear();
}

const std::filesystem::path& Resources::Root() {
    const ResourceState* s = State();
    return s ? s->root : BuildTreeAssets();
}

void Resources::RegisterLoaderFor(std::type_index type, std::vector<std::string> extensions, Loader load) {
    // Assets already cached for this type stay as they are; the new loader serves only paths that
    // are not in the cache.
    Loaders()[type] = {std::move(extensions), std::move(load)};
}

bool Resources::HasLoader(std::type_index type) {
    return FindLoader(type) != nullptr;
}

void Resources::ClearCache() {
    if (ResourceState* s = State()) s->cache.clear();
}

namespace {
std::set<std::type_index>& Releasable() {
    static std::set<std::type_index> types;
    return types;
}
}  // namespace

void Resources::SetReleasableType(std::type_index type) {
    Releasable().insert(type);
}

size_t Resources::ReleaseUnused() {
    ResourceState* s = State();
    if (!s) return 0;
    size_t released = 0;
    // Letting a template go lets go of its pictures' last holder: sweep until nothing more goes.
    for (bool again = true; again;) {
        again = false;
        for (auto it = s->cache.begin(); it != s->cache.end();) {
            // A count of 1 means that the cache is the only owner; remembered failures are null
            // and are passed over. Suppose a picture is visited before the template that holds it:
            // in the first pass its count is 2 and only the template goes, in the second the
            // picture goes, and the third finds nothing and ends the loop.
            if (it->second && it->second.use_count() == 1 && Releasable().count(it->first.first)) {
                // Erased before the asset dies, so what its destructor does cannot meet a half-erased map.
                std::shared_ptr<Asset> last = std::move(it->second);
                it = s->cache.erase(it);
                last.reset();
                ++released;
                again = true;
            } else {
                ++it;
            }
        }
    }
    return released;
}

bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    // Checks whole segments between slashes, so "a/../b" is refused but "a..b" is accepted. The <=
    // lets a path ending in a slash reach its empty last segment, which is harmless and ends the
    // loop.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view segment =
            path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (segment == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::filesystem::path Resources::FindFile(std::type_index type, std::string_view path) {
    const LoaderEntry* loader = FindLoader(type);
    // Says nothing when there is no loader or the path is refused, so it suits a mere question
    // whether a file exists.
    if (!loader || !IsSafePath(path)) return {};
    return FindFileIn(*loader, Root(), path);
}

std::shared_ptr<Asset> Resources::LoadAs(std::type_index type, std::string_view path) {
    ResourceState* s = State();
    if (!s) {
        // Loading caches, and a template that includes others needs its world to stop a loop.
        Log::Error("no world to load \"" + std::string(path) + "\" into");
        return nullptr;
    }
    auto key = std::make_pair(type, std::string(path));
    // Comes before the loader and path checks, so an asset added in code is found without a loader
    // or a file. A cached failure returns null here without a second error line.
    if (auto cached = s->cache.find(key); cached != s->cache.end()) return cached->second;

    std::shared_ptr<Asset> asset;
    const LoaderEntry* loader = FindLoader(type);
    if (!loader) {
        Log::Error("no loader for the asset type asked for \"" + std::string(path) + "\"");
    } else if (!IsSafePath(path)) {
        Log::Error("refusing resource path \"" + std::string(path) + "\": it leaves the asset folder");
    } else {
        std::filesystem::path file = FindFileIn(*loader, s->root, path);
        if (file.empty()) {
            Log::Error("resource \"" + std::string(path) + "\" not found under " + s->root.string());
        } else {
            // A loader may load further assets and so change the cache. No iterator is held across
            // this call, and the entry is stored only afterwards.
            asset = loader->load(file, std::string(path));
            if (asset) asset->SetResourcePath(std::string(path));
        }
    }
    // Failures are cached too, so a broken file is reported once and not re-read every frame.
    s->cache[key] = asset;
    return asset;
}

std::vector<std::shared_ptr<Asset>> Resources::LoadAllAs(std::type_index type, std::string_view folder) {
    std::vector<std::shared_ptr<Asset>> out;
    const LoaderEntry* loader = FindLoader(type);
    if (!loader || !IsSafePath(folder)) return out;
    std::string base(folder);
    // "Icons/" becomes "Icons", so the paths built below match the cache keys of direct requests
    // such as "Icons/Star".
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    std::filesystem::path dir = Root() / base;
    std::error_code ec;
    std::vector<std::string> names;
    // With the error_code, a missing folder gives an empty range and thus an empty result.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file()) continue;
        std::string ext = entry.path().extension().string();
        const auto& exts = loader->extensions;
        if (std::find(exts.begin(), exts.end(), ext) == exts.end()) continue;
        names.push_back(entry.path().stem().string());
    }
    // Directory order is unspecified, and unique removes only neighbours, so sorting must come
    // first. Star.png and Star.jpg both yield "Star", which is loaded once, using the loader's
    // preferred extension.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    for (const std::string& n : names) {
        // Files that fail to load are left out, so the result can be shorter than the list of
        // names.
        if (auto asset = LoadAs(type, base + "/" + n)) out.push_back(std::move(asset));
    }
    return out;
}

void Resources::AddAs(std::type_index type, std::string_view path, std::shared_ptr<Asset> asset) {
    ResourceState* s = State();
    if (!s) {
        Log::Error("no world to add \"" + std::string(path) + "\" to");
        return;
    }
    if (asset) asset->SetResourcePath(std::string(path));
    // Replaces whatever the key held, including a remembered failure. Existing holders of the old
    // asset keep it.
    s->cache[{type, std::string(path)}] = std::move(asset);
}

}  // namespace tamsolo

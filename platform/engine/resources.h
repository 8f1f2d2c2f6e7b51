#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/engine/asset.h"

namespace tamsolo {

/// Loads assets by resource path: "Menues/Popup-Msg" is <root>/Menues/Popup-Msg.<ext> for the first
/// extension registered for the asked type. The root and the cache of loaded assets (and failures) are
/// the current world's; without a world nothing loads (an error line says so). Loaders are registered
/// once for the process, like types.
class Resources {
public:
    using Loader =
        std::function<std::shared_ptr<Asset>(const std::filesystem::path& file, const std::string& path)>;

    /// The folder resource paths are relative to (assets/ of the source tree unless set).
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    /// Makes files with these extensions (".png") loadable as T. A later registration for T replaces it.
    template <class T>
    static void RegisterLoader(
        std::vector<std::string> extensions,
        std::function<std::shared_ptr<T>(const std::filesystem::path&, const std::string&)> load) {
        RegisterLoaderFor(
            typeid(T), std::move(extensions),
            [load = std::move(load)](const std::filesystem::path& file, const std::string& path) {
                return std::static_pointer_cast<Asset>(load(file, path));
            });
    }

    /// The asset at `path`, or nullptr with one error line naming it (logged once per path).
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(LoadAs(typeid(T), path));
    }

    /// Every asset of type T directly inside `folder`, in file-name order.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<T>> out;
        for (auto& asset : LoadAllAs(typeid(T), folder)) {
            if (auto typed = std::dynamic_pointer_cast<T>(asset)) out.push_back(std::move(typed));
        }
        return out;
    }

    /// True when a file for `path` exists for type T (no loading, no error line).
    template <class T>
    static bool Exists(std::string_view path) {
        return !FindFile(typeid(T), path).empty();
    }

    /// Puts an asset made in code into the cache under `path` (tests, generated assets).
    template <class T>
    static void Add(std::string_view path, std::shared_ptr<T> asset) {
        AddAs(typeid(T), path, std::static_pointer_cast<Asset>(std::move(asset)));
    }

    /// Forgets every cached asset (tests that rewrite files).
    static void ClearCache();

    /// Lets the cache forget assets of type T that nothing else holds any more (see ReleaseUnused). Only
    /// for types whose users all hold them by shared pointer.
    template <class T>
    static void SetReleasable() {
        SetReleasableType(typeid(T));
    }
    /// Forgets the cached assets of releasable types that only the cache holds, and then what those held
    /// alone (a template's pictures), so what a closed screen loaded goes with it; failures stay cached,
    /// so a broken file is still reported once. Returns how many assets were let go.
    static size_t ReleaseUnused();

    /// A resource path is relative and stays inside the root: no "..", no absolute paths, no backslashes.
    static bool IsSafePath(std::string_view path);

    static std::shared_ptr<Asset> LoadAs(std::type_index type, std::string_view path);
    static std::vector<std::shared_ptr<Asset>> LoadAllAs(std::type_index type, std::string_view folder);
    static std::filesystem::path FindFile(std::type_index type, std::string_view path);
    static bool HasLoader(std::type_index type);

private:
    static void RegisterLoaderFor(std::type_index type, std::vector<std::string> extensions, Loader load);
    static void SetReleasableType(std::type_index type);
    static void AddAs(std::type_index type, std::string_view path, std::shared_ptr<Asset> asset);
};

}  // namespace tamsolo

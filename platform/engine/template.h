#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/asset.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/type_info.h"

namespace tamsolo {

/// A parsed template (one root) or scene file (several roots): a prototype tree, resolved once when the
/// file loads, that spawning copies. Prototypes are never live: no hook of theirs ever runs.
class Template : public Asset {
public:
    /// The prototype roots; a template has exactly one.
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    const GameObject* root() const { return roots_.empty() ? nullptr : roots_.front().get(); }
    /// The scene name of a scene file, or the root's name.
    const std::string& name() const { return name_; }
    bool isScene() const { return isScene_; }

    /// Reads a template or scene from JSON text; nullptr after one error line naming the file and object.
    static std::shared_ptr<Template> Parse(const std::string& text, const std::string& file);
    static std::shared_ptr<Template> Parse(const Json& json, const std::string& file);
    /// A template made in code from an object tree (tests, generated screens).
    static std::shared_ptr<Template> FromObject(std::unique_ptr<GameObject> root);

    /// Makes Resources load templates and scenes from .json files.
    static void RegisterLoader();
    /// The transform type that an object's "rect" makes (the UI layer registers its rect); without
    /// one, a "rect" is an error.
    static void SetRectType(const TypeInfo* type);

private:
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::string name_;
    bool isScene_ = false;
};

/// Copies a subtree: objects, components and their fields; references inside the subtree are remapped to
/// the copies, references outside keep pointing where they did. The copy is not live.
std::unique_ptr<GameObject> CloneTree(const GameObject& original);
/// Copies several subtrees as one: references between them are remapped too (a scene's roots).
std::vector<std::unique_ptr<GameObject>> CloneTrees(const std::vector<const GameObject*>& originals);

/// Makes Resources load T (a described record deriving from Asset) from a .json file of its fields.
template <class T>
void RegisterDataAsset(const char* name);

namespace detail {
/// Reads the fields of `owner` (a T*) from a JSON file; false after an error line naming the file.
bool LoadDataAssetFile(const std::filesystem::path& file, const std::string& path, const TypeInfo& type,
                       void* owner);
}  // namespace detail

template <class T>
void RegisterDataAsset(const char* name) {
    RegisterType<T>(name);
    Resources::RegisterLoader<T>({".json"}, [](const std::filesystem::path& file, const std::string& path) {
        auto asset = std::make_shared<T>();
        return detail::LoadDataAssetFile(file, path, TypeOf<T>(), asset.get()) ? asset : nullptr;
    });
}

}  // namespace tamsolo

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/scene.h"

namespace tamsolo {

class World;

/// The loaded scenes of one world (the active one and the persistent one) and the switch between scenes:
/// by name or build index at the end of the frame, or over two frames with progress.
class SceneLoader {
public:
    explicit SceneLoader(World& world);
    ~SceneLoader();
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    Scene& active() { return *active_; }
    Scene& persistent() { return *persistent_; }
    const Scene& active() const { return *active_; }
    const Scene& persistent() const { return *persistent_; }

    void SetBuildList(std::vector<std::string> names);
    const std::vector<std::string>& buildList();

    bool Load(std::string_view name);
    bool Load(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadAsync(int buildIndex);
    /// Reads the scene's file into the resource cache now, so that a later load of it does not; false
    /// when there is no such scene or it cannot be read.
    bool Preload(int buildIndex);
    /// Moves the root of `object` into the persistent scene.
    void KeepAcrossLoads(GameObject* object);

    /// Advances a pending load at the end of a frame: the file is read at the end of its first frame,
    /// the switch comes at the end of the next (or of this one for a load by name).
    void EndOfFrame();
    bool loading() const { return pending_ != nullptr; }
    /// Frees every object of both scenes without hooks (the world is ending).
    void Clear();

private:
    struct PendingLoad;

    std::optional<std::string> NameForIndex(int buildIndex);
    void Supersede();
    void Switch(const std::string& name, int buildIndex);

    World& world_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::optional<std::vector<std::string>> buildList_;
    std::unique_ptr<PendingLoad> pending_;
    std::vector<std::shared_ptr<AsyncOperation>> superseded_;
};

}  // namespace tamsolo

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"

namespace tamsolo {

/// A loaded scene: its name, build index and root objects.
class Scene {
public:
    Scene(std::string sceneName, int index) : name(std::move(sceneName)), buildIndex(index) {}

    std::string name;
    int buildIndex = -1;  ///< -1 for scenes outside the build list and for the persistent scene

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }

    /// Appends a detached object as the last root; bringing it to life is the world's part.
    GameObject* AddRoot(std::unique_ptr<GameObject> root);
    /// Removes a root and hands it over (nullptr when it is not one of this scene's roots).
    std::unique_ptr<GameObject> TakeRoot(const GameObject* root);

private:
    friend class GameObject;
    friend class SceneLoader;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

/// A scene load in progress: progress runs from 0 to 1; done once the new scene is in place.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return isDone_; }

private:
    friend class SceneLoader;
    float progress_ = 0;
    bool isDone_ = false;
};

}  // namespace tamsolo

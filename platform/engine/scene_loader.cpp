/*
 * Moves a world from one scene to the next. A request is resolved against the build list, then
 * waits in a single pending slot that EndOfFrame advances; a Load made outside a frame switches at
 * once. The switch destroys the old roots, replaces the active scene and hands the world copies of
 * the template's roots. Callers of LoadAsync share the operation object with the loader, so their
 * handle completes even when a later request takes the slot.
 */
#include "platform/engine/scene_loader.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/json_read.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/template.h"
#include "platform/engine/world.h"

namespace tamsolo {

struct SceneLoader::PendingLoad {
    std::string name;
    int buildIndex = -1;
    std::shared_ptr<AsyncOperation> op;
    int stage = 0;  // 0: read the file at the end of this frame; 1: switch at the end of this frame
};

SceneLoader::SceneLoader(World& world)
    : world_(world),
      active_(std::make_unique<Scene>("Untitled", -1)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {}

SceneLoader::~SceneLoader() = default;

void SceneLoader::Clear() {
    active_->roots_.clear();
    persistent_->roots_.clear();
}

void SceneLoader::SetBuildList(std::vector<std::string> names) {
    buildList_ = std::move(names);
}

// Read on first use and then kept. The optional is filled before the file is parsed, so a bad file
// logs one error and leaves an empty list instead of being read again on each call.
const std::vector<std::string>& SceneLoader::buildList() {
    if (!buildList_) {
        buildList_.emplace();
        std::filesystem::path file = Resources::Root() / "Scenes" / "build.json";
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        // Text that does not parse becomes a null value, which fails is_object() below and so ends
        // in the same error as a wrong shape.
        const Json j = ParseJson(text.str(), error).value_or(Json());
        if (j.is_object() && j.contains("scenes") && j["scenes"].is_array()) {
            for (const Json& n : j["scenes"]) {
                if (n.is_string()) buildList_->push_back(n.get<std::string>());
            }
        } else {
            Log::Error("Scenes/build.json is missing or malformed; no scene has a build index");
        }
    }
    return *buildList_;
}

std::optional<std::string> SceneLoader::NameForIndex(int buildIndex) {
    const auto& list = buildList();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
        Log::Error("no scene with build index " + std::to_string(buildIndex));
        return std::nullopt;
    }
    return list[static_cast<size_t>(buildIndex)];
}

// A later request wins; the one it replaces reads as done when the winner switches.
void SceneLoader::Supersede() {
    // Just requests with a handle are kept: nobody waits on the result of a load by name.
    if (pending_ && pending_->op) superseded_.push_back(pending_->op);
    pending_ = std::make_unique<PendingLoad>();
}

bool SceneLoader::Load(std::string_view name) {
    const auto& list = buildList();
    auto it = std::find(list.begin(), list.end(), name);
    // A scene outside the build list can still be loaded by name; it gets index -1. With the list
    // {"Boot", "Main"}, "Main" gives 1.
    int index = it == list.end() ? -1 : static_cast<int>(it - list.begin());
    // Loaded before the pending slot is touched, so a bad name returns false and leaves an earlier
    // request standing.
    if (!Resources::Load<Template>("Scenes/" + std::string(name))) return false;
    if (!world_.inFrame()) {
        Switch(std::string(name), index);
        return true;
    }
    Supersede();
    pending_->name = std::string(name);
    pending_->buildIndex = index;
    // Skips the reading stage, as the file was loaded above.
    pending_->stage = 1;
    return true;
}

bool SceneLoader::Load(int buildIndex) {
    auto name = NameForIndex(buildIndex);
    return name && Load(*name);
}

std::shared_ptr<AsyncOperation> SceneLoader::LoadAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    auto name = NameForIndex(buildIndex);
    if (!name) {
        op->isDone_ = true;
        op->progress_ = 1;
        return op;
    }
    Supersede();
    pending_->name = *name;
    pending_->buildIndex = buildIndex;
    pending_->op = op;
    return op;
}

bool SceneLoader::Preload(int buildIndex) {
    auto name = NameForIndex(buildIndex);
    return name && Resources::Load<Template>("Scenes/" + *name) != nullptr;
}

void SceneLoader::KeepAcrossLoads(GameObject* object) {
    if (!object) return;
    while (object->parent())
        object = object->parent();
    if (object->scene() == persistent_.get()) return;
    // TakeRoot gives nullptr for a root that is not in the active scene, and then nothing moves.
    std::unique_ptr<GameObject> owned = active_->TakeRoot(object);
    if (owned) persistent_->AddRoot(std::move(owned));
}

void SceneLoader::EndOfFrame() {
    if (!pending_) return;
    // A LoadAsync made during frame 10 reads its file at the end of frame 10 and switches at the
    // end of frame 11. A failed read is not handled here: Switch loads by name again and reports
    // it.
    if (pending_->stage == 0) {
        Resources::Load<Template>("Scenes/" + pending_->name);
        if (pending_->op) pending_->op->progress_ = 0.9f;
        pending_->stage = 1;
        return;
    }
    // Taken out of the slot before the switch, so that a request made by a hook during Switch
    // finds the slot empty and is kept for a later frame.
    auto done = std::move(pending_);
    Switch(done->name, done->buildIndex);
    if (done->op) superseded_.push_back(done->op);
    for (auto& op : superseded_) {
        op->progress_ = 1;
        op->isDone_ = true;
    }
    superseded_.clear();
}

void SceneLoader::Switch(const std::string& name, int buildIndex) {
    // Checked before anything is destroyed, so a failure leaves the current scene whole. The
    // shared pointer also keeps the prototypes alive while they are copied.
    auto scene = Resources::Load<Template>("Scenes/" + name);
    if (!scene) {
        Log::Error("scene \"" + name + "\" could not be loaded; the current scene stays");
        return;
    }
    // The old scene's objects go first, with their OnDisable and OnDestroy.
    std::vector<Ref<Object>> old;
    for (const auto& r : active_->roots())
        old.emplace_back(r.get());
    for (auto& ref : old) {
        // A hook of an object destroyed earlier in this loop may have taken this one with it; its
        // Ref then gives null.
        if (Object* o = ref.get()) Lifecycle::Destroy(*o);
    }
    active_ = std::make_unique<Scene>(scene->name(), buildIndex);
    std::vector<const GameObject*> originals;
    for (const auto& root : scene->roots())
        originals.push_back(root.get());
    // The whole tree is in place before any of it comes to life, so every Awake runs before any Start.
    world_.AttachRoots(CloneTrees(originals), *active_);
}

}  // namespace tamsolo

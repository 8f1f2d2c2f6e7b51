#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/destroy_queue.h"
#include "platform/engine/frame_scheduler.h"
#include "platform/engine/game_object.h"
#include "platform/engine/lifecycle.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_loader.h"
#include "platform/engine/services.h"
#include "platform/engine/template.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"

namespace tamsolo {

/// Moments of a frame that the layers above hook into. A frame runs:
/// Input → starts → physics steps (FixedUpdate, Physics) → AfterPhysics (once) → Update → routines and
/// calls by name → LateUpdate → Tweens → Layout → Render → end-of-frame destruction and scene switch.
enum class FramePhase { Input, Physics, Tweens, Layout, Render, EndOfFrame, AfterPhysics };
inline constexpr size_t kFramePhaseCount = 7;

/// The running engine: scenes, the frame loop, time, routines, calls by name and destruction. One world is
/// current at a time; the static facades (Time, SceneManager, Instantiate, Destroy) act on it.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// Ends every routine and destroys every object, at the end of the program: the systems added by
    /// other layers can still be removed afterwards, and go before the world does.
    void DestroyEverything();

    /// The current world; there must be one.
    static World& Current();
    static World* CurrentOrNull();
    /// The current world's services, also while it shuts down; nullptr when there is no world.
    static Services* CurrentServices();
    /// T's service in the current world; nullptr without a world or with T's slot empty.
    template <class T>
    static T* FindCurrent() {
        Services* services = CurrentServices();
        return services ? services->Find<T>() : nullptr;
    }
    /// T's service in the current world, made on first use; nullptr without a world.
    template <class T>
    static T* GetCurrent() {
        Services* services = CurrentServices();
        return services ? &services->Get<T>() : nullptr;
    }
    /// Makes `world` the current one, for tests that run two worlds side by side.
    static void SetCurrent(World& world);
    /// What this world keeps for the layers above: input, UI, audio, resources, the SDKs ...
    Services& services() { return services_; }
    const Services& services() const { return services_; }

    /// Runs one frame that lasted `unscaledDelta` seconds of real time.
    void Step(float unscaledDelta);
    bool inFrame() const { return inFrame_; }
    TimeState& time() { return time_; }

    using SystemId = int;
    /// Adds a step to a moment of every frame; steps of one moment run in the order added.
    SystemId AddSystem(FramePhase phase, std::function<void()> step);
    void RemoveSystem(SystemId id);

    // Scenes.
    Scene& activeScene() { return scenes_.active(); }
    Scene& persistentScene() { return scenes_.persistent(); }
    /// The scene file names by build index (assets/Scenes/build.json unless set).
    void SetBuildList(std::vector<std::string> names) { scenes_.SetBuildList(std::move(names)); }
    const std::vector<std::string>& buildList() { return scenes_.buildList(); }
    /// Replaces the active scene at the end of this frame, or at once when called outside a frame.
    bool LoadScene(std::string_view name) { return scenes_.Load(name); }
    bool LoadScene(int buildIndex) { return scenes_.Load(buildIndex); }
    /// Replaces the active scene over two frames; the one started last wins.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex) { return scenes_.LoadAsync(buildIndex); }
    bool PreloadScene(int buildIndex) { return scenes_.Preload(buildIndex); }
    /// Keeps a root object (or the root of the given object) alive across scene changes.
    void DontDestroyOnLoad(GameObject* object) { scenes_.KeepAcrossLoads(object); }

    // Objects.
    /// A new empty live object under `parent`, or a root of the active scene.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    /// Spawns a copy of the template's root; its Awake and OnEnable run before this returns.
    GameObject* Instantiate(const std::shared_ptr<Template>& original, GameObject* parent = nullptr);
    GameObject* Instantiate(const std::shared_ptr<Template>& original, const glm::vec3& position,
                            const glm::quat& rotation, GameObject* parent = nullptr);
    /// Clones a live subtree; references inside it are remapped, those outside kept.
    GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);
    /// Destroys at the end of the frame, or after `delay` seconds of game time.
    void Destroy(GameObject* object, float delay = 0);
    void Destroy(Component* component, float delay = 0);
    /// An object by path from the roots of the loaded scenes: "MainMenu/Scroll/Column(Clone)[1]/Cell0".
    GameObject* FindByPath(std::string_view path) const;
    /// The first component of type T on an active object in the loaded scenes.
    template <class T>
    T* FindObjectOfType() const {
        for (const Scene* scene : {&scenes_.active(), &scenes_.persistent()}) {
            for (const auto& root : scene->roots()) {
                if (T* found = root->GetComponentInChildren<T>(false)) return found;
            }
        }
        return nullptr;
    }
    /// The first component of a registered type (by its type information) on an active object.
    Component* FindObjectOfType(const TypeInfo& type) const;
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (const Scene* scene : {&scenes_.active(), &scenes_.persistent()}) {
            for (const auto& root : scene->roots()) {
                auto found = root->GetComponentsInChildren<T>(false);
                out.insert(out.end(), found.begin(), found.end());
            }
        }
        return out;
    }

    /// Tells every live component that the application gained or lost focus, or paused or resumed.
    void SendApplicationFocus(bool focused);
    /// The focus as last sent, so a component made later can know it; an app starts in the foreground.
    bool applicationFocused() const { return applicationFocused_; }
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    /// Rises whenever something that can change the picture changes; the renderer skips a frame whose
    /// version it has drawn already.
    uint64_t changeVersion() const { return changeVersion_; }
    /// Real seconds until the earliest timed wait or call by name is due (infinity when there is none,
    /// 0 when something needs the very next frame), so an idle loop knows how long it may sleep. Time
    /// scale 0 makes scaled timers never due.
    double SecondsUntilNextTimer() const;

    void NoteChange() { ++changeVersion_; }

    // Used by the engine's parts.
    FrameScheduler& scheduler() { return scheduler_; }
    Lifecycle& lifecycle() { return lifecycle_; }
    /// Attaches a detached object under `parent` or as a root of `scene`, then brings it to life.
    GameObject* Attach(std::unique_ptr<GameObject> object, GameObject* parent, Scene* scene);
    /// Adds several roots to `scene`, then brings them to life, so every Awake sees the whole tree.
    void AttachRoots(std::vector<std::unique_ptr<GameObject>> roots, Scene& scene);

private:
    struct System {
        SystemId id;
        std::function<void()> step;
        bool removed = false;  // removed while steps ran; erased once none runs
    };

    /// Most moments of most frames have no steps and nothing queued: those cost no call.
    void RunSystems(FramePhase phase) {
        if (!systems_[static_cast<size_t>(phase)].empty()) RunSteps(phase);
    }
    void RunSteps(FramePhase phase);
    void ForEachLiveComponent(const std::function<void(Component&)>& hook);
    void EndOfFrame();
    void DestroyQueued();
    struct Placement {
        glm::vec3 position;
        glm::quat rotation;
    };
    /// The one spawn behind the Instantiate overloads; `missing` says what was absent.
    GameObject* Spawn(const GameObject* original, GameObject* parent, const Placement* placement,
                      const char* missing);
    void QueueDestroy(Object& target, float delay);

    TimeState time_;
    Services services_;
    bool inFrame_ = false;
    bool shuttingDown_ = false;
    uint64_t changeVersion_ = 1;
    bool applicationFocused_ = true;
    SceneLoader scenes_;
    Lifecycle lifecycle_;
    FrameScheduler scheduler_;
    DestroyQueue destroys_;

    // Per moment, in the order added; each system where it was made, as a step may add systems while
    // it runs.
    std::array<std::vector<std::unique_ptr<System>>, kFramePhaseCount> systems_;
    SystemId nextSystemId_ = 1;
    int stepsRunning_ = 0;
    bool systemsRemoved_ = false;
};

/// Spawning and destroying in the current world.
GameObject* Instantiate(const std::shared_ptr<Template>& original, GameObject* parent = nullptr);
GameObject* Instantiate(const std::shared_ptr<Template>& original, const glm::vec3& position,
                        const glm::quat& rotation, GameObject* parent = nullptr);
GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);
void Destroy(GameObject* object, float delay = 0);
void Destroy(Component* component, float delay = 0);
void DontDestroyOnLoad(GameObject* object);
template <class T>
T* FindObjectOfType() {
    return World::Current().FindObjectOfType<T>();
}

/// Scene loading in the current world.
class SceneManager {
public:
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex) {
        return World::Current().LoadSceneAsync(buildIndex);
    }
    static bool LoadScene(std::string_view name) { return World::Current().LoadScene(name); }
    /// Reads the scene into the resource cache ahead of a load (see SceneLoader::Preload).
    static bool PreloadScene(int buildIndex) { return World::Current().PreloadScene(buildIndex); }
    static bool LoadScene(int buildIndex) { return World::Current().LoadScene(buildIndex); }
    static Scene& GetActiveScene() { return World::Current().activeScene(); }
};

/// Lets a routine `co_await` a scene load until it is done.
inline WaitUntil operator co_await(const std::shared_ptr<AsyncOperation>& op) {
    return WaitUntil{[op] { return !op || op->isDone(); }};
}

}  // namespace tamsolo

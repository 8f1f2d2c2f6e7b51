#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/object.h"

namespace tamsolo {

class Component;
class GameObject;
class Transform;
class World;
struct TypeInfo;

/// Where a component or an object is in its life; every change of it happens in lifecycle.cpp.
///
/// A component:
///   Created --Awake--> Awake --OnEnable--> Enabled --Start--> Started --OnDisable--> Disabled
///                        ^                    |                   ^                     |
///                        +-----OnDisable------+                   +------OnEnable-------+
///   and from any of them --(OnDisable if live, OnDestroy if awoken)--> Destroyed.
/// Awake runs once, when the object is first active in the hierarchy of a loaded scene; OnEnable and
/// OnDisable whenever the component becomes live or stops being live (enabled on an active object);
/// Start once, before its first Update, in the frame after it first became live.
///
/// An object: Created (a prototype, or not yet active) -> Enabled (active in the hierarchy of a loaded
/// scene) <-> Disabled -> Destroyed.
enum class LifeState : uint8_t { Created, Awake, Enabled, Started, Disabled, Destroyed };

/// Live: OnEnable has run and OnDisable has not, so the per-frame hooks and messages reach it.
constexpr bool IsLive(LifeState state) {
    return state == LifeState::Enabled || state == LifeState::Started;
}

/// The lifecycle transitions, and the per-frame lists of one world: the components whose type has an
/// Update, LateUpdate or FixedUpdate hook and that are live, and the Starts still to run.
class Lifecycle {
public:
    explicit Lifecycle(World& world);
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;

    // Transitions. Prototypes inside templates change no state: they are never in a loaded scene.

    /// Ties a new component to its object (and its type, when given); it stays Created.
    static void Bind(Component& component, GameObject& owner, const TypeInfo* type);
    /// Brings an object and everything below it to where its parent and activity say it should be.
    static void Refresh(GameObject& object);
    /// A component just added to `owner`: on a live active object it wakes and enables at once.
    static void Added(GameObject& owner, Component& component);
    static void SetEnabled(Component& component, bool enabled);
    /// Destroys an object (with everything below it) or a component now: OnDisable, then OnDestroy.
    static void Destroy(Object& target);
    /// A component being freed: it leaves the per-frame lists and its routines end.
    static void Forget(Component& component);

    // The frame's passes.
    /// Runs the pending Starts; Starts that enable more components start those in the same pass.
    void RunStarts();
    void RunFixedUpdates();
    void RunUpdates();
    void RunLateUpdates();
    bool startsPending() const { return !pendingStarts_.empty(); }
    /// Forgets every list (the world is ending).
    void Clear();

private:
    struct List {
        std::vector<Component*> entries;
        int Component::*slot;
        void (Component::*hook)();
        size_t holes = 0;  // entries nulled since the last compaction
    };

    // The current world, looked up once per transition and handed down the tree; null with none.
    static void Refresh(GameObject& object, World* world);
    static void Activate(GameObject& object, Component& component, World* world);
    static void StopBeingLive(Component& component, World* world);
    static void Deactivate(Component& component, World* world);
    static void SetObjectActive(GameObject& object, bool active, World* world);
    static void MarkDestroyed(GameObject& object, World* world);
    static void DestroyObject(GameObject& object);
    static void DestroyComponent(Component& component);

    void Register(Component& component);
    void Unregister(Component& component);
    void Run(List& list);
    static void Compact(List& list);

    World& world_;
    List updates_, lateUpdates_, fixedUpdates_;
    std::vector<Ref<Component>> pendingStarts_;
};

}  // namespace tamsolo

#include "platform/engine/lifecycle.h"

#include <algorithm>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace tamsolo {

Lifecycle::Lifecycle(World& world) : world_(world) {
    updates_.slot = &Component::updateSlot_;
    updates_.hook = &Component::Update;
    lateUpdates_.slot = &Component::lateUpdateSlot_;
    lateUpdates_.hook = &Component::LateUpdate;
    fixedUpdates_.slot = &Component::fixedUpdateSlot_;
    fixedUpdates_.hook = &Component::FixedUpdate;
}

// Transitions.

void Lifecycle::Refresh(GameObject& object) {
    Refresh(object, World::CurrentOrNull());
}

void Lifecycle::Refresh(GameObject& object, World* world) {
    const bool active = object.activeSelf_ && object.state_ != LifeState::Destroyed &&
                        (object.parent_ ? object.parent_->activeInHierarchy() : object.scene_ != nullptr);
    if (object.activeInHierarchy() == active) return;
    object.state_ = active ? LifeState::Enabled : LifeState::Disabled;
    SetObjectActive(object, active, world);
}

// The object's state is already set; its components and children follow.
void Lifecycle::SetObjectActive(GameObject& object, bool active, World* world) {
    // Hooks may add components or children, or flip this object again: index, and re-check.
    for (size_t i = 0; i < object.components_.size() && object.activeInHierarchy() == active; ++i) {
        if (active)
            Activate(object, *object.components_[i], world);
        else
            Deactivate(*object.components_[i], world);
    }
    for (size_t i = 0; i < object.children_.size() && object.activeInHierarchy() == active; ++i)
        Refresh(*object.children_[i], world);
}

void Lifecycle::Added(GameObject& owner, Component& component) {
    if (owner.activeInHierarchy()) Activate(owner, component, World::CurrentOrNull());
}

void Lifecycle::Activate(GameObject& object, Component& c, World* world) {
    if (c.state_ == LifeState::Destroyed) return;
    if (c.state_ == LifeState::Created) {
        c.state_ = LifeState::Awake;
        c.Awake();
    }
    // Awake may have disabled or destroyed it, or hidden its object.
    const bool dormant = c.state_ == LifeState::Awake || c.state_ == LifeState::Disabled;
    if (!dormant || !c.enabled_ || !object.activeInHierarchy()) return;
    c.state_ = c.state_ == LifeState::Disabled ? LifeState::Started : LifeState::Enabled;
    if (world) world->lifecycle().Register(c);
    c.OnEnable();
}

// Leaves the live state (OnDisable) without ending routines: a disabled component keeps them.
void Lifecycle::StopBeingLive(Component& c, World* world) {
    if (!IsLive(c.state_)) return;
    c.state_ = c.state_ == LifeState::Started ? LifeState::Disabled : LifeState::Awake;
    if (world) world->lifecycle().Unregister(c);
    c.OnDisable();
}

void Lifecycle::Deactivate(Component& c, World* world) {
    StopBeingLive(c, world);
    // Routines end with their object's deactivation, not with their component's.
    if (world) world->scheduler().StopAll(c);
}

void Lifecycle::SetEnabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled) return;
    c.enabled_ = enabled;
    World* world = World::CurrentOrNull();
    if (world) world->NoteChange();
    GameObject* object = c.gameObject_;
    if (!object || !object->activeInHierarchy()) return;
    if (enabled)
        Activate(*object, c, world);
    else
        StopBeingLive(c, world);
}

void Lifecycle::Forget(Component& c) {
    // A component freed with its world still running must leave no dangling entry behind.
    World* world = World::CurrentOrNull();
    if (!world) return;
    if (IsLive(c.state_)) world->lifecycle().Unregister(c);
    world->scheduler().StopAll(c);
}

void Lifecycle::Destroy(Object& target) {
    if (auto* object = dynamic_cast<GameObject*>(&target))
        DestroyObject(*object);
    else if (auto* component = dynamic_cast<Component*>(&target))
        DestroyComponent(*component);
}

// OnDestroy for every component that woke, depth first; the whole subtree reads as destroyed.
void Lifecycle::MarkDestroyed(GameObject& object, World* world) {
    object.state_ = LifeState::Destroyed;
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        const bool awoken = c.state_ != LifeState::Created && c.state_ != LifeState::Destroyed;
        c.state_ = LifeState::Destroyed;
        if (world) world->scheduler().StopAll(c);
        if (awoken) c.OnDestroy();
    }
    for (size_t i = 0; i < object.children_.size(); ++i)
        MarkDestroyed(*object.children_[i], world);
}

void Lifecycle::DestroyObject(GameObject& object) {
    // A hook that destroys the object while it is being destroyed changes nothing.
    if (object.state_ == LifeState::Destroyed) return;
    World* world = World::CurrentOrNull();
    const bool wasActive = object.activeInHierarchy();
    object.state_ = LifeState::Destroyed;
    if (wasActive) SetObjectActive(object, false, world);  // OnDisable down the tree
    MarkDestroyed(object, world);
    std::unique_ptr<GameObject> owned = object.DetachFromParent();
    if (world) world->NoteChange();
    owned.reset();
}

void Lifecycle::DestroyComponent(Component& c) {
    if (c.state_ == LifeState::Destroyed) return;
    World* world = World::CurrentOrNull();
    StopBeingLive(c, world);
    const bool awoken = c.state_ != LifeState::Created;
    c.state_ = LifeState::Destroyed;
    if (world) world->scheduler().StopAll(c);
    if (awoken) c.OnDestroy();
    GameObject* owner = c.gameObject_;
    if (!owner) return;
    auto& list = owner->components_;
    auto it = std::find_if(list.begin(), list.end(), [&c](const auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
    if (world) world->NoteChange();
}

// The per-frame lists.

void Lifecycle::Register(Component& c) {
    const TypeInfo& type = c.type();
    auto add = [&c](List& list) {
        if (c.*list.slot >= 0) return;
        c.*list.slot = static_cast<int>(list.entries.size());
        list.entries.push_back(&c);
    };
    if (type.hasUpdate) add(updates_);
    if (type.hasLateUpdate) add(lateUpdates_);
    if (type.hasFixedUpdate) add(fixedUpdates_);
    if (c.state_ == LifeState::Enabled) pendingStarts_.emplace_back(&c);
    world_.NoteChange();
}

void Lifecycle::Unregister(Component& c) {
    for (List* list : {&updates_, &lateUpdates_, &fixedUpdates_}) {
        const int index = c.*list->slot;
        if (index < 0) continue;
        if (static_cast<size_t>(index) < list->entries.size() &&
            list->entries[static_cast<size_t>(index)] == &c) {
            list->entries[static_cast<size_t>(index)] = nullptr;
            ++list->holes;
        }
        c.*list->slot = -1;
        // Outside a pass, compact once holes are half the list: removing many is then linear, and a
        // world that runs no frames (a tool, a benchmark) still never keeps more holes than entries.
        if (!world_.inFrame() && list->holes * 2 > list->entries.size()) Compact(*list);
    }
    world_.NoteChange();
}

void Lifecycle::RunStarts() {
    // Starts may enable more components; those start in this same pass.
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i].get();
        if (!c || c->state_ != LifeState::Enabled) continue;
        c->state_ = LifeState::Started;
        c->Start();
    }
    pendingStarts_.clear();
}

void Lifecycle::RunFixedUpdates() {
    Run(fixedUpdates_);
}
void Lifecycle::RunUpdates() {
    Run(updates_);
}
void Lifecycle::RunLateUpdates() {
    Run(lateUpdates_);
}

void Lifecycle::Run(List& list) {
    // Entries added during the pass run too (once started); removed ones are nulled, compacted after.
    for (size_t i = 0; i < list.entries.size(); ++i) {
        Component* c = list.entries[i];
        if (c && c->state_ == LifeState::Started) (c->*list.hook)();
    }
    if (list.holes > 0) Compact(list);
}

void Lifecycle::Compact(List& list) {
    size_t out = 0;
    for (Component* c : list.entries) {
        if (!c) continue;
        list.entries[out] = c;
        c->*list.slot = static_cast<int>(out);
        ++out;
    }
    list.entries.resize(out);
    list.holes = 0;
}

void Lifecycle::Clear() {
    for (List* list : {&updates_, &lateUpdates_, &fixedUpdates_}) {
        list->entries.clear();
        list->holes = 0;
    }
    pendingStarts_.clear();
}

}  // namespace tamsolo

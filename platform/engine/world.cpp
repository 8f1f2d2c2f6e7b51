#include "platform/engine/world.h"

#include <algorithm>
#include <limits>

#include "platform/engine/log.h"

namespace tamsolo {

namespace {
World* gCurrent = nullptr;
}

World::World() : scenes_(*this), scheduler_(time_) {
    if (gCurrent) Log::Error("a second world was created; the newest one is current");
    gCurrent = this;
}

World::~World() {
    DestroyEverything();
    services_.Clear();
    if (gCurrent == this) gCurrent = nullptr;
}

void World::DestroyEverything() {
    shuttingDown_ = true;
    scheduler_.Clear();
    pendingStarts_.clear();
    updates_.clear();
    lateUpdates_.clear();
    fixedUpdates_.clear();
    // Objects go while this world is still current, so their destructors find no stale lists.
    scenes_.Clear();
}

World& World::Current() {
    if (!gCurrent) {
        Log::Error("no world exists; the engine was used before it was started");
        std::abort();
    }
    return *gCurrent;
}

Services* World::CurrentServices() {
    return gCurrent ? &gCurrent->services_ : nullptr;
}

void World::SetCurrent(World& world) {
    gCurrent = &world;
}

World* World::CurrentOrNull() {
    return gCurrent && !gCurrent->shuttingDown_ ? gCurrent : nullptr;
}

World::SystemId World::AddSystem(FramePhase phase, std::function<void()> step) {
    systems_.push_back({nextSystemId_, phase, std::move(step)});
    return nextSystemId_++;
}

void World::RemoveSystem(SystemId id) {
    std::erase_if(systems_, [id](const System& s) { return s.id == id; });
}

void World::RunSystems(FramePhase phase) {
    for (size_t i = 0; i < systems_.size(); ++i) {
        if (systems_[i].phase != phase) continue;
        // A step may add a system (the first tween of a press); the vector can move, so call a copy.
        std::function<void()> step = systems_[i].step;
        step();
    }
}

void World::Step(float unscaledDelta) {
    inFrame_ = true;
    TimeState& t = time_;
    t.frameCount++;
    t.unscaledDeltaTime = std::max(0.0f, unscaledDelta);
    t.unscaledTime += t.unscaledDeltaTime;
    t.deltaTime = std::min(t.unscaledDeltaTime, t.maximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;

    RunSystems(FramePhase::Input);
    RunStarts();

    t.fixedAccumulator += t.deltaTime;
    int steps = 0;
    while (t.fixedAccumulator + 1e-9 >= t.fixedDeltaTime && t.fixedDeltaTime > 0) {
        t.fixedAccumulator -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        RunList(fixedUpdates_, &Component::FixedUpdate, fixedUpdatesDirty_);
        RunSystems(FramePhase::Physics);
        if (++steps >= 16) {
            t.fixedAccumulator = 0;
            break;
        }
    }
    RunSystems(FramePhase::AfterPhysics);

    RunList(updates_, &Component::Update, updatesDirty_);
    scheduler_.RunDue();
    RunList(lateUpdates_, &Component::LateUpdate, lateUpdatesDirty_);
    RunSystems(FramePhase::Tweens);
    RunSystems(FramePhase::Layout);
    RunSystems(FramePhase::Render);
    EndOfFrame();
    inFrame_ = false;
}

void World::RunStarts() {
    // Starts may enable more components; those start in this same pass.
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i].get();
        if (!c || c->started_ || !c->live_ || c->destroyPending_) continue;
        c->started_ = true;
        c->Start();
    }
    pendingStarts_.clear();
}

void World::RunList(std::vector<Component*>& list, void (Component::*hook)(), bool& dirty) {
    // Entries added during the pass run too (once started); removed ones are nulled, compacted after.
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (c && c->started_ && !c->destroyPending_) (c->*hook)();
    }
    if (dirty) {
        int Component::*slot = hook == &Component::Update       ? &Component::updateSlot_
                               : hook == &Component::LateUpdate ? &Component::lateUpdateSlot_
                                                                : &Component::fixedUpdateSlot_;
        Compact(list, slot, dirty);
    }
}

void World::Compact(std::vector<Component*>& list, int Component::*slot, bool& dirty) {
    size_t out = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) continue;
        list[out] = list[i];
        list[out]->*slot = static_cast<int>(out);
        ++out;
    }
    list.resize(out);
    dirty = false;
}

void World::RegisterLive(Component& c) {
    const TypeInfo& type = c.type();
    auto add = [&c](std::vector<Component*>& list, int Component::*slot) {
        if (c.*slot >= 0) return;
        c.*slot = static_cast<int>(list.size());
        list.push_back(&c);
    };
    if (type.hasUpdate) add(updates_, &Component::updateSlot_);
    if (type.hasLateUpdate) add(lateUpdates_, &Component::lateUpdateSlot_);
    if (type.hasFixedUpdate) add(fixedUpdates_, &Component::fixedUpdateSlot_);
    if (!c.started_) pendingStarts_.emplace_back(&c);
    NoteChange();
}

void World::UnregisterLive(Component& c) {
    auto remove = [&c](std::vector<Component*>& list, int Component::*slot, bool& dirty) {
        int index = c.*slot;
        if (index < 0) return;
        if (static_cast<size_t>(index) < list.size() && list[static_cast<size_t>(index)] == &c)
            list[static_cast<size_t>(index)] = nullptr;
        c.*slot = -1;
        dirty = true;
    };
    remove(updates_, &Component::updateSlot_, updatesDirty_);
    remove(lateUpdates_, &Component::lateUpdateSlot_, lateUpdatesDirty_);
    remove(fixedUpdates_, &Component::fixedUpdateSlot_, fixedUpdatesDirty_);
    // Compact now when outside a pass, so lists never keep holes across frames.
    if (!inFrame_) {
        if (updatesDirty_) Compact(updates_, &Component::updateSlot_, updatesDirty_);
        if (lateUpdatesDirty_) Compact(lateUpdates_, &Component::lateUpdateSlot_, lateUpdatesDirty_);
        if (fixedUpdatesDirty_) Compact(fixedUpdates_, &Component::fixedUpdateSlot_, fixedUpdatesDirty_);
    }
    NoteChange();
}

double World::SecondsUntilNextTimer() const {
    if (!pendingStarts_.empty() || scenes_.loading() || !destroys_.empty()) return 0;
    return std::max(0.0, scheduler_.SecondsUntilNextDue());
}

// Objects.

GameObject* World::Attach(std::unique_ptr<GameObject> object, GameObject* parent, Scene* scene) {
    if (!object) return nullptr;
    if (parent) return parent->AdoptChild(std::move(object));
    GameObject* o = (scene ? *scene : activeScene()).AddRoot(std::move(object));
    NoteChange();
    o->UpdateActiveInHierarchy();
    return o;
}

void World::AttachRoots(std::vector<std::unique_ptr<GameObject>> roots, Scene& scene) {
    std::vector<GameObject*> made;
    for (auto& root : roots)
        made.push_back(scene.AddRoot(std::move(root)));
    NoteChange();
    for (GameObject* o : made)
        o->UpdateActiveInHierarchy();
}

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    return Attach(std::make_unique<GameObject>(std::move(name)), parent, nullptr);
}

GameObject* World::Spawn(const GameObject* original, GameObject* parent, const Placement* placement,
                         const char* missing) {
    if (!original) {
        Log::Error(std::string("Instantiate: ") + missing + "; nothing was spawned");
        return nullptr;
    }
    auto copy = CloneTree(*original);
    copy->name += "(Clone)";
    if (placement) {
        copy->transform()->SetLocalPosition(placement->position);
        copy->transform()->SetLocalRotation(placement->rotation);
    }
    return Attach(std::move(copy), parent, nullptr);
}

GameObject* World::Instantiate(const std::shared_ptr<Template>& original, GameObject* parent) {
    return Spawn(original ? original->root() : nullptr, parent, nullptr, "the template is missing");
}

GameObject* World::Instantiate(const std::shared_ptr<Template>& original, const glm::vec3& position,
                               const glm::quat& rotation, GameObject* parent) {
    const Placement placement{position, rotation};
    return Spawn(original ? original->root() : nullptr, parent, &placement, "the template is missing");
}

GameObject* World::Instantiate(const GameObject* original, GameObject* parent) {
    return Spawn(original, parent, nullptr, "the original is gone");
}

void World::QueueDestroy(Object& target, float delay) {
    if (delay > 0) {
        destroys_.AddDelayed(target, time_.time + delay);
        return;
    }
    destroys_.Add(target);
    if (!inFrame_) DestroyQueued();
}

void World::Destroy(GameObject* object, float delay) {
    if (object) QueueDestroy(*object, delay);
}

void World::Destroy(Component* component, float delay) {
    if (!component) return;
    if (component->gameObject() && component == component->gameObject()->transform()) {
        Log::Error("a transform cannot be destroyed on its own; destroy its object");
        return;
    }
    QueueDestroy(*component, delay);
}

void World::DestroyQueued() {
    destroys_.Process([this](Object& target) { DestroyNow(target); });
}

void World::DestroyNow(Object& target) {
    if (auto* go = dynamic_cast<GameObject*>(&target))
        DestroyObjectNow(go);
    else if (auto* c = dynamic_cast<Component*>(&target))
        DestroyComponentNow(c);
}

void World::CallOnDestroy(GameObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        c.destroyPending_ = true;
        scheduler_.StopAll(c);
        if (c.awoken_) c.OnDestroy();
    }
    for (size_t i = 0; i < object.children_.size(); ++i)
        CallOnDestroy(*object.children_[i]);
}

void World::DestroyObjectNow(GameObject* object) {
    if (object->destroyPending_ && !object->scene() && !object->parent()) return;
    object->destroyPending_ = true;
    object->UpdateActiveInHierarchy();  // OnDisable down the tree
    CallOnDestroy(*object);
    std::unique_ptr<GameObject> owned = object->DetachFromParent();
    NoteChange();
    owned.reset();
}

void World::DestroyComponentNow(Component* component) {
    GameObject* owner = component->gameObject();
    if (component->live_) {
        component->live_ = false;
        UnregisterLive(*component);
        component->OnDisable();
    }
    component->destroyPending_ = true;
    scheduler_.StopAll(*component);
    if (component->awoken_) component->OnDestroy();
    if (!owner) return;
    auto& list = owner->components_;
    auto it =
        std::find_if(list.begin(), list.end(), [component](const auto& p) { return p.get() == component; });
    if (it != list.end()) list.erase(it);
    NoteChange();
}

GameObject* World::FindByPath(std::string_view path) const {
    for (const Scene* scene : {&scenes_.active(), &scenes_.persistent()}) {
        if (GameObject* found = FindFromRoots(scene->roots(), path)) return found;
    }
    return nullptr;
}

Component* World::FindObjectOfType(const TypeInfo& type) const {
    if (!type.isInstance) return nullptr;
    for (const Scene* scene : {&scenes_.active(), &scenes_.persistent()}) {
        for (const auto& root : scene->roots()) {
            for (Component* c : root->GetComponentsInChildren<Component>(false)) {
                if (type.isInstance(c)) return c;
            }
        }
    }
    return nullptr;
}

void World::ForEachLiveComponent(const std::function<void(Component&)>& hook) {
    // References, not pointers: a hook may destroy what comes after it.
    std::vector<Ref<Component>> all;
    for (const Scene* scene : {&scenes_.active(), &scenes_.persistent()}) {
        for (const auto& root : scene->roots()) {
            for (Component* c : root->GetComponentsInChildren<Component>(false))
                all.emplace_back(c);
        }
    }
    for (auto& ref : all) {
        if (Component* c = ref.get(); c && c->live_) hook(*c);
    }
}

void World::SendApplicationFocus(bool focused) {
    ForEachLiveComponent([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void World::SendApplicationPause(bool paused) {
    ForEachLiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void World::SendApplicationQuit() {
    ForEachLiveComponent([](Component& c) { c.OnApplicationQuit(); });
}

void World::EndOfFrame() {
    RunSystems(FramePhase::EndOfFrame);
    destroys_.TakeDue(time_.time);
    DestroyQueued();
    scenes_.EndOfFrame();
}

// Free facades.

GameObject* Instantiate(const std::shared_ptr<Template>& original, GameObject* parent) {
    return World::Current().Instantiate(original, parent);
}
GameObject* Instantiate(const std::shared_ptr<Template>& original, const glm::vec3& position,
                        const glm::quat& rotation, GameObject* parent) {
    return World::Current().Instantiate(original, position, rotation, parent);
}
GameObject* Instantiate(const GameObject* original, GameObject* parent) {
    return World::Current().Instantiate(original, parent);
}
void Destroy(GameObject* object, float delay) {
    World::Current().Destroy(object, delay);
}
void Destroy(Component* component, float delay) {
    World::Current().Destroy(component, delay);
}
void DontDestroyOnLoad(GameObject* object) {
    World::Current().DontDestroyOnLoad(object);
}

}  // namespace tamsolo

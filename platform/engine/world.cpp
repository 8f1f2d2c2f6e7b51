#include "platform/engine/world.h"

#include <algorithm>
#include <fstream>
#include <limits>

#include "platform/engine/log.h"

namespace tamsolo {

namespace {
World* gCurrent = nullptr;
}

struct World::RoutineEntry {
    RoutineId id = 0;
    Routine::Handle handle;
    Component* owner = nullptr;
    Ref<Component> ownerRef;
    bool running = false;
    bool stopped = false;
};

struct World::Invocation {
    Ref<Component> target;
    const Component* targetRaw = nullptr;
    std::string method;
    const MethodInfo* info = nullptr;
    double due = 0;
    double rate = -1;
    uint64_t frame = 0;
    bool cancelled = false;
};

struct World::PendingLoad {
    std::string name;
    int buildIndex = -1;
    std::shared_ptr<AsyncOperation> op;
    int stage = 0;
};

World::World() {
    if (gCurrent) Log::Error("a second world was created; the newest one is current");
    gCurrent = this;
    activeScene_ = std::make_unique<Scene>("Untitled", -1);
    persistentScene_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
}

World::~World() {
    DestroyEverything();
    if (gCurrent == this) gCurrent = nullptr;
}

void World::DestroyEverything() {
    shuttingDown_ = true;
    for (auto& r : routines_) {
        if (r->handle) r->handle.destroy();
    }
    routines_.clear();
    invocations_.clear();
    pendingStarts_.clear();
    updates_.clear();
    lateUpdates_.clear();
    fixedUpdates_.clear();
    // Objects go while this world is still current, so their destructors find no stale lists.
    activeScene_->roots_.clear();
    persistentScene_->roots_.clear();
}

World& World::Current() {
    if (!gCurrent) {
        Log::Error("no world exists; the engine was used before it was started");
        std::abort();
    }
    return *gCurrent;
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
    RunRoutines();
    RunInvokes();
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

// Routines.

RoutineId World::StartRoutine(Component& owner, Routine routine) {
    if (!owner.gameObject() || !owner.gameObject()->activeInHierarchy()) {
        Log::Error("a routine could not start: \"" + (owner.gameObject() ? owner.gameObject()->Path() : "?") +
                   "\" is inactive");
        return 0;
    }
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextRoutineId_++;
    entry->handle = h;
    entry->owner = &owner;
    entry->ownerRef = &owner;
    owner.routineCount_++;
    RoutineEntry& e = *entry;
    routines_.push_back(std::move(entry));
    RoutineId id = e.id;
    if (!ResumeRoutine(e)) return 0;
    return id;
}

void World::StartNested(Routine::Handle parent, Routine child) {
    for (auto& e : routines_) {
        if (e->handle == parent) {
            if (Component* owner = e->ownerRef.get()) StartRoutine(*owner, std::move(child));
            return;
        }
    }
}

// Resumes one routine; false once it has finished or was stopped (its entry is then freed).
bool World::ResumeRoutine(RoutineEntry& entry) {
    entry.running = true;
    entry.handle.resume();
    entry.running = false;
    if (entry.handle.done() || entry.stopped) {
        entry.handle.destroy();
        entry.handle = {};
        if (Component* owner = entry.ownerRef.get()) owner->routineCount_--;
        entry.stopped = true;
        return false;
    }
    return true;
}

void World::StopRoutine(RoutineId id) {
    for (auto& e : routines_) {
        if (e->id != id || e->stopped) continue;
        e->stopped = true;
        if (!e->running && e->handle) {
            e->handle.destroy();
            e->handle = {};
            if (Component* owner = e->ownerRef.get()) owner->routineCount_--;
        }
    }
}

void World::StopRoutines(Component& owner) {
    for (auto& e : routines_) {
        if (e->owner != &owner || e->stopped) continue;
        e->stopped = true;
        if (!e->running && e->handle) {
            e->handle.destroy();
            e->handle = {};
            owner.routineCount_--;
        }
    }
}

void World::RunRoutines() {
    const size_t count = routines_.size();
    for (size_t i = 0; i < count && i < routines_.size(); ++i) {
        RoutineEntry& e = *routines_[i];
        if (e.stopped || !e.handle) continue;
        if (!e.ownerRef) {
            e.stopped = true;
            e.handle.destroy();
            e.handle = {};
            continue;
        }
        const WaitState& w = e.handle.promise().wait;
        if (time_.frameCount <= w.frame) continue;
        bool ready = false;
        switch (w.kind) {
            case WaitState::Kind::NextFrame:
                ready = true;
                break;
            case WaitState::Kind::Seconds:
                ready = time_.time + 1e-9 >= w.until;
                break;
            case WaitState::Kind::RealSeconds:
                ready = time_.unscaledTime + 1e-9 >= w.until;
                break;
            case WaitState::Kind::Until:
                ready = !w.predicate || w.predicate();
                break;
        }
        if (ready) ResumeRoutine(e);
    }
    std::erase_if(routines_, [](const auto& e) { return e->stopped && !e->running; });
}

double World::SecondsUntilNextTimer() const {
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& e : routines_) {
        if (e->stopped || !e->handle) continue;
        const WaitState& w = e->handle.promise().wait;
        switch (w.kind) {
            case WaitState::Kind::Seconds:
                soonest = std::min(soonest, (w.until - time_.time) / std::max(1e-6, double(time_.timeScale)));
                break;
            case WaitState::Kind::RealSeconds:
                soonest = std::min(soonest, w.until - time_.unscaledTime);
                break;
            case WaitState::Kind::NextFrame:
            case WaitState::Kind::Until:
                return 0;
        }
    }
    for (const Invocation& inv : invocations_) {
        if (!inv.cancelled)
            soonest = std::min(soonest, (inv.due - time_.time) / std::max(1e-6, double(time_.timeScale)));
    }
    if (!pendingStarts_.empty() || pendingLoad_ || !destroyQueue_.empty()) return 0;
    if (!delayedDestroys_.empty()) return 0;
    return std::max(0.0, soonest);
}

// Calls by name.

void World::ScheduleInvoke(Component& target, std::string_view method, float delay, float rate) {
    const MethodInfo* info = target.type().FindMethod(method);
    if (!info || info->argType != typeid(void)) {
        Log::Error("Invoke: " + target.type().name + " has no bindable method \"" + std::string(method) +
                   "\" without arguments");
        return;
    }
    Invocation inv;
    inv.target = &target;
    inv.targetRaw = &target;
    inv.method = std::string(method);
    inv.info = info;
    inv.due = time_.time + std::max(0.0f, delay);
    inv.rate = rate;
    inv.frame = time_.frameCount;
    invocations_.push_back(std::move(inv));
}

void World::CancelInvokes(Component& target, std::optional<std::string_view> method) {
    for (auto& inv : invocations_) {
        if (inv.targetRaw == &target && (!method || inv.method == *method)) inv.cancelled = true;
    }
}

bool World::IsInvoking(const Component& target, std::optional<std::string_view> method) const {
    return std::any_of(invocations_.begin(), invocations_.end(), [&](const Invocation& inv) {
        return !inv.cancelled && inv.targetRaw == &target && inv.target && (!method || inv.method == *method);
    });
}

void World::RunInvokes() {
    const size_t count = invocations_.size();
    for (size_t i = 0; i < count && i < invocations_.size(); ++i) {
        if (invocations_[i].cancelled) continue;
        Component* target = invocations_[i].target.get();
        if (!target) {
            invocations_[i].cancelled = true;
            continue;
        }
        if (time_.frameCount <= invocations_[i].frame || time_.time + 1e-9 < invocations_[i].due) continue;
        const MethodInfo* info = invocations_[i].info;
        if (invocations_[i].rate > 0)
            invocations_[i].due += invocations_[i].rate;
        else
            invocations_[i].cancelled = true;
        info->call(target, MethodArg{});  // may schedule more: the vector can grow, so no references kept
    }
    std::erase_if(invocations_, [](const Invocation& inv) { return inv.cancelled; });
}

// Objects.

GameObject* World::Attach(std::unique_ptr<GameObject> object, GameObject* parent, Scene* scene) {
    if (!object) return nullptr;
    if (parent) return parent->AdoptChild(std::move(object));
    Scene* target = scene ? scene : activeScene_.get();
    GameObject* o = object.get();
    o->parent_ = nullptr;
    o->scene_ = target;
    target->roots_.push_back(std::move(object));
    NoteChange();
    o->UpdateActiveInHierarchy();
    return o;
}

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    return Attach(std::make_unique<GameObject>(std::move(name)), parent, nullptr);
}

GameObject* World::Instantiate(const std::shared_ptr<Template>& original, GameObject* parent) {
    if (!original || !original->root()) {
        Log::Error("Instantiate: the template is missing; nothing was spawned");
        return nullptr;
    }
    auto copy = CloneTree(*original->root());
    copy->name += "(Clone)";
    return Attach(std::move(copy), parent, nullptr);
}

GameObject* World::Instantiate(const std::shared_ptr<Template>& original, const glm::vec3& position,
                               const glm::quat& rotation, GameObject* parent) {
    if (!original || !original->root()) {
        Log::Error("Instantiate: the template is missing; nothing was spawned");
        return nullptr;
    }
    auto copy = CloneTree(*original->root());
    copy->name += "(Clone)";
    copy->transform()->SetLocalPosition(position);
    copy->transform()->SetLocalRotation(rotation);
    return Attach(std::move(copy), parent, nullptr);
}

GameObject* World::Instantiate(const GameObject* original, GameObject* parent) {
    if (!original) {
        Log::Error("Instantiate: the original is gone; nothing was spawned");
        return nullptr;
    }
    auto copy = CloneTree(*original);
    copy->name += "(Clone)";
    return Attach(std::move(copy), parent, nullptr);
}

void World::Destroy(GameObject* object, float delay) {
    if (!object) return;
    if (delay > 0) {
        delayedDestroys_.emplace_back(time_.time + delay, Ref<Object>(object));
        return;
    }
    destroyQueue_.emplace_back(object);
    if (!inFrame_) ProcessDestroyQueue();
}

void World::Destroy(Component* component, float delay) {
    if (!component) return;
    if (component->gameObject() && component == component->gameObject()->transform()) {
        Log::Error("a transform cannot be destroyed on its own; destroy its object");
        return;
    }
    if (delay > 0) {
        delayedDestroys_.emplace_back(time_.time + delay, Ref<Object>(component));
        return;
    }
    destroyQueue_.emplace_back(component);
    if (!inFrame_) ProcessDestroyQueue();
}

void World::ProcessDestroyQueue() {
    // OnDestroy may destroy more; keep going until nothing is left.
    while (!destroyQueue_.empty()) {
        std::vector<Ref<Object>> batch;
        batch.swap(destroyQueue_);
        for (auto& ref : batch) {
            Object* o = ref.get();
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyObjectNow(go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyComponentNow(c);
        }
    }
}

void World::CallOnDestroy(GameObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        c.destroyPending_ = true;
        if (c.routineCount_ > 0) StopRoutines(c);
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
    if (component->routineCount_ > 0) StopRoutines(*component);
    if (component->awoken_) component->OnDestroy();
    if (!owner) return;
    auto& list = owner->components_;
    auto it =
        std::find_if(list.begin(), list.end(), [component](const auto& p) { return p.get() == component; });
    if (it != list.end()) list.erase(it);
    NoteChange();
}

GameObject* World::FindByPath(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    LoadContext probe;
    for (const Scene* scene : {activeScene_.get(), persistentScene_.get()}) {
        probe.roots.clear();
        for (const auto& r : scene->roots()) {
            if (!r->IsDestroyPending()) probe.roots.push_back(r.get());
        }
        if (probe.roots.empty()) continue;
        // LoadContext treats a single root as the path's start; give it a sentinel to always match names.
        GameObject* root = nullptr;
        {
            auto [name, index] = std::pair<std::string_view, int>(first, 0);
            size_t open = first.rfind('[');
            if (!first.empty() && first.back() == ']' && open != std::string_view::npos) {
                name = first.substr(0, open);
                index = std::atoi(std::string(first.substr(open + 1, first.size() - open - 2)).c_str());
            }
            int seen = 0;
            for (GameObject* r : probe.roots) {
                if (r->name == name && seen++ == index) {
                    root = r;
                    break;
                }
            }
        }
        if (!root) continue;
        GameObject* found = rest.empty() ? root : root->Find(rest);
        if (found) return found;
    }
    return nullptr;
}

Component* World::FindObjectOfType(const TypeInfo& type) const {
    if (!type.isInstance) return nullptr;
    for (const Scene* scene : {activeScene_.get(), persistentScene_.get()}) {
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
    for (const Scene* scene : {activeScene_.get(), persistentScene_.get()}) {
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

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    while (object->parent())
        object = object->parent();
    if (object->scene_ == persistentScene_.get()) return;
    auto it = std::find_if(activeScene_->roots_.begin(), activeScene_->roots_.end(),
                           [object](const auto& p) { return p.get() == object; });
    if (it == activeScene_->roots_.end()) return;
    std::unique_ptr<GameObject> owned = std::move(*it);
    activeScene_->roots_.erase(it);
    owned->scene_ = persistentScene_.get();
    persistentScene_->roots_.push_back(std::move(owned));
}

// Scenes.

void World::SetBuildList(std::vector<std::string> names) {
    buildList_ = std::move(names);
}

const std::vector<std::string>& World::buildList() {
    if (!buildList_) {
        buildList_.emplace();
        std::filesystem::path file = Resources::Root() / "Scenes" / "build.json";
        std::ifstream in(file);
        Json j = Json::parse(in, nullptr, false);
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

std::optional<std::string> World::SceneNameForIndex(int buildIndex) {
    const auto& list = buildList();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
        Log::Error("no scene with build index " + std::to_string(buildIndex));
        return std::nullopt;
    }
    return list[static_cast<size_t>(buildIndex)];
}

bool World::LoadScene(std::string_view name) {
    const auto& list = buildList();
    auto it = std::find(list.begin(), list.end(), name);
    int index = it == list.end() ? -1 : static_cast<int>(it - list.begin());
    if (!Resources::Load<Template>("Scenes/" + std::string(name))) return false;
    if (inFrame_) {
        if (pendingLoad_ && pendingLoad_->op) supersededLoads_.push_back(pendingLoad_->op);
        pendingLoad_ = std::make_unique<PendingLoad>();
        pendingLoad_->name = std::string(name);
        pendingLoad_->buildIndex = index;
        pendingLoad_->stage = 1;  // switch at the end of this frame
        return true;
    }
    SwitchScene(std::string(name), index);
    return true;
}

bool World::LoadScene(int buildIndex) {
    auto name = SceneNameForIndex(buildIndex);
    return name && LoadScene(*name);
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    auto name = SceneNameForIndex(buildIndex);
    if (!name) {
        op->isDone_ = true;
        op->progress_ = 1;
        return op;
    }
    if (pendingLoad_ && pendingLoad_->op) supersededLoads_.push_back(pendingLoad_->op);
    pendingLoad_ = std::make_unique<PendingLoad>();
    pendingLoad_->name = *name;
    pendingLoad_->buildIndex = buildIndex;
    pendingLoad_->op = op;
    return op;
}

void World::SwitchScene(const std::string& name, int buildIndex) {
    auto scene = Resources::Load<Template>("Scenes/" + name);
    if (!scene) {
        Log::Error("scene \"" + name + "\" could not be loaded; the current scene stays");
        return;
    }
    // The old scene's objects go first, with their OnDisable and OnDestroy.
    std::vector<Ref<Object>> old;
    for (const auto& r : activeScene_->roots_)
        old.emplace_back(r.get());
    for (auto& ref : old) {
        if (auto* go = dynamic_cast<GameObject*>(ref.get())) DestroyObjectNow(go);
    }
    activeScene_ = std::make_unique<Scene>(scene->name(), buildIndex);
    // Build the whole tree first, then bring it to life, so every Awake runs before any Start.
    std::vector<const GameObject*> originals;
    for (const auto& root : scene->roots())
        originals.push_back(root.get());
    std::vector<GameObject*> made;
    for (auto& copy : CloneTrees(originals)) {
        copy->scene_ = activeScene_.get();
        made.push_back(copy.get());
        activeScene_->roots_.push_back(std::move(copy));
    }
    NoteChange();
    for (GameObject* o : made)
        o->UpdateActiveInHierarchy();
}

void World::EndOfFrame() {
    RunSystems(FramePhase::EndOfFrame);
    if (!delayedDestroys_.empty()) {
        for (auto& [due, ref] : delayedDestroys_) {
            if (ref && time_.time + 1e-9 >= due) {
                destroyQueue_.push_back(ref);
                ref = nullptr;
            }
        }
        std::erase_if(delayedDestroys_, [](const auto& d) { return !d.second; });
    }
    ProcessDestroyQueue();

    if (pendingLoad_) {
        PendingLoad& load = *pendingLoad_;
        if (load.stage == 0) {
            // First frame: read and resolve the scene file; the switch comes at the end of the next.
            Resources::Load<Template>("Scenes/" + load.name);
            if (load.op) load.op->progress_ = 0.9f;
            load.stage = 1;
        } else {
            auto loadDone = std::move(pendingLoad_);
            SwitchScene(loadDone->name, loadDone->buildIndex);
            for (auto& op : supersededLoads_) {
                op->progress_ = 1;
                op->isDone_ = true;
            }
            supersededLoads_.clear();
            if (loadDone->op) {
                loadDone->op->progress_ = 1;
                loadDone->op->isDone_ = true;
            }
        }
    }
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

/*
 * Runs the frame loop of an engine world and spawns, finds and destroys its objects. Step advances
 * the clocks, then takes systems, lifecycle hooks and timers through one fixed order. Spawns go
 * through Attach, which places a detached tree before it comes to life. Destroy calls fill a queue
 * that is emptied in EndOfFrame, or at once outside a frame. The shared gCurrent decides which
 * world the free functions at the end act on.
 */
#include "platform/engine/world.h"

#include <algorithm>
#include <limits>

#include "platform/engine/log.h"

namespace tamsolo {

namespace {
World* gCurrent = nullptr;
}

World::World() : scenes_(*this), lifecycle_(*this), scheduler_(time_) {
    // The log first, so that it is the last service to go and every other one can log as it goes.
    services_.Emplace<Log::Slot>();
    const bool second = gCurrent != nullptr;
    gCurrent = this;
    if (second) Log::Error("a second world was created; the newest one is current");
}

World::~World() {
    // A world goes as the current one, so that its objects and services log and reach into it, not into
    // the world that a test made current beside it.
    World* previous = gCurrent == this ? nullptr : gCurrent;
    gCurrent = this;
    DestroyEverything();
    services_.Clear();
    // If this world was already current, previous is null and no world is current afterwards, even
    // when an older one still exists; SetCurrent has to pick that one.
    gCurrent = previous;
}

void World::DestroyEverything() {
    // Never reset: from here on CurrentOrNull gives null, while Current and CurrentServices still
    // answer. The destructor runs this function again after an explicit call.
    shuttingDown_ = true;
    scheduler_.Clear();
    lifecycle_.Clear();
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

// AfterPhysics is the last enumerator although it runs mid-frame: its value 6 plus 1 gives the 7
// slots of systems_. A phase added after it must be named here instead, with the count raised.
static_assert(static_cast<size_t>(FramePhase::AfterPhysics) + 1 == kFramePhaseCount);

World::SystemId World::AddSystem(FramePhase phase, std::function<void()> step) {
    systems_[static_cast<size_t>(phase)].push_back(
        std::make_unique<System>(System{nextSystemId_, std::move(step)}));
    return nextSystemId_++;
}

void World::RemoveSystem(SystemId id) {
    for (auto& phase : systems_) {
        if (stepsRunning_ == 0) {
            std::erase_if(phase, [id](const auto& s) { return s->id == id; });
            continue;
        }
        // Erasing would destroy the step that runs now, or move the ones after it.
        for (auto& s : phase) {
            if (s->id != id) continue;
            // RunSteps tests this mark before each call, so a system removed by an earlier step of
            // the same pass no longer runs.
            s->removed = true;
            systemsRemoved_ = true;
        }
    }
}

void World::RunSteps(FramePhase phase) {
    ++stepsRunning_;
    // Indexed, as a step may add a system (the first tween of a press); it runs in this pass too.
    const auto& steps = systems_[static_cast<size_t>(phase)];
    for (size_t i = 0; i < steps.size(); ++i) {
        System& system = *steps[i];
        if (!system.removed) system.step();
    }
    // Passes nest when a step leads to another RunSteps. Only the outermost erases, as an inner
    // sweep would shift entries the outer loop is still indexing.
    if (--stepsRunning_ == 0 && systemsRemoved_) {
        systemsRemoved_ = false;
        for (auto& each : systems_)
            std::erase_if(each, [](const auto& s) { return s->removed; });
    }
}

void World::Step(float unscaledDelta) {
    inFrame_ = true;
    TimeState& t = time_;
    t.frameCount++;
    t.unscaledDeltaTime = std::max(0.0f, unscaledDelta);
    t.unscaledTime += t.unscaledDeltaTime;
    // Only game time is capped and scaled. With a maximum of 0.1 and a timeScale of 2, a frame of
    // 0.5 s adds 0.5 to unscaledTime but 0.1 * 2 = 0.2 to time.
    t.deltaTime = std::min(t.unscaledDeltaTime, t.maximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;

    RunSystems(FramePhase::Input);
    lifecycle_.RunStarts();

    t.fixedAccumulator += t.deltaTime;
    int steps = 0;
    // Spends game time in fixed slices and carries the rest over: with slices of 0.02, a deltaTime
    // of 0.05 on an empty accumulator runs two steps and leaves 0.01. The 1e-9 keeps rounding from
    // putting off a step that is due.
    while (t.fixedAccumulator + 1e-9 >= t.fixedDeltaTime && t.fixedDeltaTime > 0) {
        t.fixedAccumulator -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        lifecycle_.RunFixedUpdates();
        RunSystems(FramePhase::Physics);
        // Bounds the work of one frame. With slices of 0.02 and a deltaTime of 0.5, 25 steps are
        // due; 16 run and the other 0.18 s is dropped, so fixedTime falls behind time.
        if (++steps >= 16) {
            t.fixedAccumulator = 0;
            break;
        }
    }
    RunSystems(FramePhase::AfterPhysics);

    lifecycle_.RunUpdates();
    scheduler_.RunDue();
    lifecycle_.RunLateUpdates();
    RunSystems(FramePhase::Tweens);
    RunSystems(FramePhase::Layout);
    RunSystems(FramePhase::Render);
    // inFrame_ is still true here, so a Destroy called during this only queues its target and does
    // not start a nested DestroyQueued.
    EndOfFrame();
    inFrame_ = false;
}

double World::SecondsUntilNextTimer() const {
    if (lifecycle_.startsPending() || scenes_.loading() || !destroys_.empty()) return 0;
    return std::max(0.0, scheduler_.SecondsUntilNextDue());
}

// Objects.

GameObject* World::Attach(std::unique_ptr<GameObject> object, GameObject* parent, Scene* scene) {
    if (!object) return nullptr;
    if (parent) return parent->AdoptChild(std::move(object));
    GameObject* o = (scene ? *scene : activeScene()).AddRoot(std::move(object));
    NoteChange();
    Lifecycle::Refresh(*o);
    return o;
}

void World::AttachRoots(std::vector<std::unique_ptr<GameObject>> roots, Scene& scene) {
    std::vector<GameObject*> made;
    for (auto& root : roots)
        made.push_back(scene.AddRoot(std::move(root)));
    NoteChange();
    for (GameObject* o : made)
        Lifecycle::Refresh(*o);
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
    // Renamed and placed while still detached, so the hooks that Attach sets off already see the
    // final name and placement.
    auto copy = CloneTree(*original);
    copy->name += "(Clone)";
    if (placement) {
        // Local values: under an unrotated, unscaled parent at world x = 10, a position of x = 2
        // ends up at world x = 12.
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
        // Counted in scaled game time: at time 10 a delay of 2 falls due at 12, which EndOfFrame
        // checks.
        destroys_.AddDelayed(target, time_.time + delay);
        return;
    }
    destroys_.Add(target);
    // Outside a frame the queue is processed before this returns, so callers must not use the
    // target afterwards.
    if (!inFrame_) DestroyQueued();
}

void World::Destroy(GameObject* object, float delay) {
    if (object) QueueDestroy(*object, delay);
}

void World::Destroy(Component* component, float delay) {
    if (!component) return;
    // An object must keep its transform: Spawn, for one, uses transform() without a null check.
    if (component->gameObject() && component == component->gameObject()->transform()) {
        Log::Error("a transform cannot be destroyed on its own; destroy its object");
        return;
    }
    QueueDestroy(*component, delay);
}

void World::DestroyQueued() {
    destroys_.Process(&Lifecycle::Destroy);
}

GameObject* World::FindByPath(std::string_view path) const {
    for (const Scene* scene : {&scenes_.active(), &scenes_.persistent()}) {
        if (GameObject* found = FindFromRoots(scene->roots(), path)) return found;
    }
    return nullptr;
}

Component* World::FindObjectOfType(const TypeInfo& type) const {
    // Records have no isInstance. For components it is a dynamic_cast, so derived types match too.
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
        // Checked just before each call, since an earlier hook may have ended this component.
        // Components made by a hook are not in the list and get no call.
        if (Component* c = ref.get(); c && IsLive(c->lifeState())) hook(*c);
    }
}

void World::SendApplicationFocus(bool focused) {
    applicationFocused_ = focused;
    ForEachLiveComponent([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void World::SendApplicationPause(bool paused) {
    ForEachLiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void World::SendApplicationQuit() {
    ForEachLiveComponent([](Component& c) { c.OnApplicationQuit(); });
}

void World::EndOfFrame() {
    // Steps come first, so what they destroy is handled in this same frame; the scene switch waits
    // until the queue has been processed.
    RunSystems(FramePhase::EndOfFrame);
    if (!destroys_.empty()) {
        destroys_.TakeDue(time_.time);
        DestroyQueued();
    }
    if (scenes_.loading()) scenes_.EndOfFrame();
}

// Free facades.

GameObject* Instantiate(const std::shared_ptr<Template>& original, GameObject* parent) {
    // Current aborts without a world, so these functions need one to exist, even for a Destroy
    // with null.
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

/*
 * Checks when the engine wakes, starts, updates, disables and destroys objects and components, and
 * what lookups and references see at each point. Most tests spawn a template or build objects by
 * hand, step the host in frames of 0.1 s and then compare the shared Journal, where probes leave
 * entries of the form id:Hook. The fixture empties the Journal before each test; tests clear it
 * again wherever earlier hooks would blur the result. Destroy acts at once outside a frame and at
 * the frame's end inside one, so the place of the call matters.
 */
#include <algorithm>
#include <functional>

#include "engine_fixture.h"
#include "platform/engine/template.h"
#include "platform/engine/transform.h"

namespace tamsolo::test {
namespace {

// Gives the Journal's size when the entry is absent. Comparing with the size therefore tests
// presence, and an ordering check with EXPECT_LT fails if its first entry never happened.
size_t IndexOf(const std::string& entry) {
    auto& j = Journal();
    return static_cast<size_t>(std::find(j.begin(), j.end(), entry) - j.begin());
}

TEST_F(EngineTest, SceneLoadRunsEveryAwakeBeforeAnyStartAndStartBeforeUpdate) {
    ASSERT_TRUE(host->LoadScene("First"));
    host->Step();
    // Each Awake is compared with each Start, not just with its own, because all objects of a
    // scene must be awake before the first one starts.
    for (const char* id : {"a", "b", "b1"}) {
        for (const char* other : {"a", "b", "b1"}) {
            EXPECT_LT(IndexOf(std::string(id) + ":Awake"), IndexOf(std::string(other) + ":Start"));
        }
        EXPECT_LT(IndexOf(std::string(id) + ":Start"), IndexOf(std::string(id) + ":Update"));
    }
}

TEST_F(EngineTest, SpawnedCopyIsAwakeAndEnabledInsideTheSpawnCallButStartsLater) {
    GameObject* panel = host->Spawn("T/Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->name, "Panel(Clone)");
    EXPECT_EQ(Journal(), (std::vector<std::string>{"panel:Awake", "panel:OnEnable"}));
    panel->GetComponent<Probe>()->id = "handed";  // data handed over before Start
    host->Step();
    // The first two entries came from the spawn, so the third is the first hook of the frame. It
    // carries the new id, which shows that data set after Spawn is there in time for Start.
    EXPECT_EQ(Journal()[2], "handed:Start");
}

TEST_F(EngineTest, ObjectUnderInactiveParentWakesOnlyWhenTheParentIsShown) {
    GameObject* panel = host->Spawn("T/Panel");
    GameObject* leaf = panel->Find("Inner/Leaf");
    ASSERT_NE(leaf, nullptr);
    // The leaf's own flag is on while its parent Inner is off. Only the combined state decides
    // whether hooks run, so it has not even been woken.
    EXPECT_TRUE(leaf->activeSelf());
    EXPECT_FALSE(leaf->activeInHierarchy());
    EXPECT_EQ(IndexOf("leaf:Awake"), Journal().size());

    panel->Find("Inner")->SetActive(true);
    EXPECT_TRUE(leaf->activeInHierarchy());
    EXPECT_LT(IndexOf("leaf:OnEnable"), Journal().size());

    Journal().clear();
    panel->SetActive(false);
    // Hiding goes from the parent down, and the leaf gets its OnDisable although its own flag
    // never changed.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"panel:OnDisable", "leaf:OnDisable"}));
    EXPECT_EQ(panel->GetComponentsInChildren<Probe>().size(), 0u);
    // Passing true includes inactive objects, which finds the probes of the panel and the leaf;
    // without it the hidden panel yields none.
    EXPECT_EQ(panel->GetComponentsInChildren<Probe>(true).size(), 2u);
}

TEST_F(EngineTest, DestroyTakesEffectAtTheEndOfTheFrameAndReferencesReadEmpty) {
    GameObject* panel = host->Spawn("T/Panel");
    Ref<GameObject> objectRef = panel;
    Ref<Probe> probeRef = panel->GetComponent<Probe>();
    Ref<Probe> leafRef = panel->Find("Inner/Leaf")->GetComponent<Probe>();

    struct Killer : Component {
        Ref<GameObject> victim;
        bool sawAliveAfterDestroy = false;
        void Update() override {
            if (!victim) return;
            Destroy(victim.get());
            // Read right after Destroy in the same Update: the reference must still be set, as the
            // object lives until the frame ends.
            sawAliveAfterDestroy = static_cast<bool>(victim);
        }
    };
    auto* killer = world().CreateObject("Killer")->AddComponent<Killer>();
    killer->victim = panel;
    host->Step();
    EXPECT_TRUE(killer->sawAliveAfterDestroy);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(probeRef);
    EXPECT_FALSE(leafRef);
    EXPECT_EQ(probeRef.get(), nullptr);
    // The death test runs the statement in a child process, so the abort does not end this one.
    EXPECT_DEATH(static_cast<void>(&*probeRef), "dereferenced after its object was destroyed");
    EXPECT_LT(IndexOf("panel:OnDisable"), IndexOf("panel:OnDestroy"));
    // The leaf never woke (its parent was inactive), so it gets no OnDestroy.
    EXPECT_EQ(IndexOf("leaf:OnDestroy"), Journal().size());
}

TEST_F(EngineTest, DelayedDestroyWaitsScaledGameTime) {
    GameObject* o = world().CreateObject("Doomed");
    Ref<GameObject> ref = o;
    Destroy(o, 0.5f);
    // Four frames make 0.4 s and the two after them 0.6 s. The checks stand on either side of the
    // 0.5 s delay, where rounding of the summed frame times cannot decide the result.
    host->Step(4);
    EXPECT_TRUE(ref);
    host->Step(2);
    EXPECT_FALSE(ref);
}

TEST_F(EngineTest, DisabledComponentIsAwakeButNeverUpdates) {
    GameObject* o = world().CreateObject("O");
    auto* probe = o->AddComponent<Probe>();
    probe->id = "p";
    probe->SetEnabled(false);
    // Drops the hooks that ran while the probe was added and disabled. Awake is among them, which
    // is why enabling it later gives OnEnable and Start but no Awake.
    Journal().clear();
    host->Step(3);
    EXPECT_TRUE(Journal().empty());
    probe->SetEnabled(true);
    host->Step();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"p:OnEnable", "p:Start", "p:Update"}));
}

TEST_F(EngineTest, FindersHonourActivityAndHierarchy) {
    GameObject* panel = host->Spawn("T/Panel");
    EXPECT_EQ(FindObjectOfType<Quiet>(), nullptr);  // under the inactive "Inner"
    panel->Find("Inner")->SetActive(true);
    Quiet* quiet = FindObjectOfType<Quiet>();
    ASSERT_NE(quiet, nullptr);
    EXPECT_EQ(quiet->GetComponent<Probe>()->id, "leaf");
    // The search upwards begins at the object itself, so the leaf finds its own probe, while Inner
    // has none and reaches the panel's.
    EXPECT_EQ(quiet->gameObject()->GetComponentInParent<Probe>()->id, "leaf");
    EXPECT_EQ(panel->Find("Inner")->GetComponentInParent<Probe>()->id, "panel");
    EXPECT_EQ(host->Find("Panel(Clone)/Inner/Leaf"), quiet->gameObject());
}

TEST_F(EngineTest, PathsPickNamesakesByIndex) {
    GameObject* root = world().CreateObject("Root");
    for (int i = 0; i < 3; ++i)
        world().CreateObject("Cell", root)->tag = std::to_string(i);
    EXPECT_EQ(host->Find("Root/Cell")->tag, "0");
    EXPECT_EQ(host->Find("Root/Cell[2]")->tag, "2");
    EXPECT_EQ(host->Find("Root/Cell[3]"), nullptr);
    // Moves the third cell to the front, giving the order 2, 0, 1. The index in a path follows the
    // current sibling order, not the order of creation.
    root->GetChild(2)->SetSiblingIndex(0);
    EXPECT_EQ(host->Find("Root/Cell[0]")->tag, "2");
    // A bracket without a number is part of the name, for roots and children alike.
    GameObject* odd = world().CreateObject("Odd[x]");
    world().CreateObject("Leaf[]", odd);
    EXPECT_EQ(host->Find("Odd[x]"), odd);
    EXPECT_EQ(host->Find("Odd[x]/Leaf[]"), odd->GetChild(0));
}

TEST_F(EngineTest, UpdateListSkipsComponentsWithoutTheHook) {
    GameObject* o = world().CreateObject("O");
    o->AddComponent<Quiet>();
    auto* probe = o->AddComponent<Probe>();
    EXPECT_FALSE(TypeOf<Quiet>().hasUpdate);
    EXPECT_TRUE(TypeOf<Probe>().hasUpdate);
    host->Step();
    // Removes only the component; its object and the Quiet beside it stay. The frames that follow
    // would call into a destroyed probe if the update list still held it.
    Destroy(probe);
    host->Step(2);
    EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
    EXPECT_NE(o->GetComponent<Quiet>(), nullptr);
}

// Each step acts on one probe and says the state it must be in and the hooks that must have run.
TEST_F(EngineTest, ComponentWalksItsStatesAndEachHookRunsAtItsTransition) {
    GameObject* holder = world().CreateObject("Holder");
    holder->SetActive(false);
    auto* probe = holder->AddComponent<Probe>();
    probe->id = "p";
    struct StepCase {
        const char* what;
        std::function<void()> act;
        LifeState state;
        std::vector<std::string> hooks;
    };
    // The steps build on one another, so their order is part of the test. A component disabled
    // before its Start falls back to Awake and still has Start ahead of it; one disabled
    // afterwards becomes Disabled and returns straight to Started, with no second Start.
    const std::vector<StepCase> steps = {
        {"added to a hidden object", [] {}, LifeState::Created, {}},
        {"object shown", [&] { holder->SetActive(true); }, LifeState::Enabled, {"p:Awake", "p:OnEnable"}},
        {"disabled before its Start", [&] { probe->SetEnabled(false); }, LifeState::Awake, {"p:OnDisable"}},
        {"a frame while disabled", [&] { host->Step(); }, LifeState::Awake, {}},
        {"enabled again", [&] { probe->SetEnabled(true); }, LifeState::Enabled, {"p:OnEnable"}},
        {"first frame", [&] { host->Step(); }, LifeState::Started, {"p:Start", "p:Update"}},
        {"object hidden", [&] { holder->SetActive(false); }, LifeState::Disabled, {"p:OnDisable"}},
        {"object shown again", [&] { holder->SetActive(true); }, LifeState::Started, {"p:OnEnable"}},
        {"next frame: no second Start", [&] { host->Step(); }, LifeState::Started, {"p:Update"}},
        {"disabled", [&] { probe->SetEnabled(false); }, LifeState::Disabled, {"p:OnDisable"}},
        {"destroyed while disabled", [&] { Destroy(probe); }, LifeState::Destroyed, {"p:OnDestroy"}},
    };
    Ref<Probe> ref = probe;
    Journal().clear();
    for (const StepCase& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        // Once destroyed, the probe has no state to ask for: the reference is empty, and
        // dereferencing it would abort.
        if (step.state == LifeState::Destroyed)
            EXPECT_FALSE(ref);
        else
            EXPECT_EQ(static_cast<int>(ref->lifeState()), static_cast<int>(step.state));
        EXPECT_EQ(Journal(), step.hooks);
        Journal().clear();
    }
}

TEST_F(EngineTest, ObjectStateFollowsItsParentAndTheWholeSubtreeReadsDestroyedInOnDestroy) {
    // A template's object belongs to no running world, so it stays at Created, unlike the objects
    // made in the world below.
    EXPECT_EQ(Template::FromObject(std::make_unique<GameObject>("Proto"))->root()->lifeState(),
              LifeState::Created);
    GameObject* parent = world().CreateObject("Parent");
    GameObject* child = world().CreateObject("Child", parent);
    EXPECT_EQ(child->lifeState(), LifeState::Enabled);
    parent->SetActive(false);
    EXPECT_EQ(child->lifeState(), LifeState::Disabled);
    parent->SetActive(true);
    EXPECT_EQ(child->lifeState(), LifeState::Enabled);

    // Writes through a pointer to a variable of the test, because the component itself is gone by
    // the time the result is checked.
    struct Watcher : Component {
        LifeState* seen = nullptr;
        void OnDestroy() override { *seen = gameObject()->parent()->lifeState(); }
    };
    LifeState parentInOnDestroy = LifeState::Created;
    child->AddComponent<Watcher>()->seen = &parentInOnDestroy;
    Ref<GameObject> childRef = child;
    Destroy(parent);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(static_cast<int>(parentInOnDestroy), static_cast<int>(LifeState::Destroyed));
}

// A hook that destroys its own object again while it is being destroyed must not start the teardown
// over (a second OnDestroy, endless recursion, the object freed under the first pass).
TEST_F(EngineTest, DestroyingAnObjectFromItsOwnOnDestroyOrOnDisableTearsDownOnce) {
    // The counters live in the test, outside the component, so that they can still be read after
    // the teardown has freed it.
    struct SelfDestroyer : Component {
        int* onDestroy = nullptr;
        int* onDisable = nullptr;
        void OnDisable() override {
            ++*onDisable;
            Destroy(gameObject());
        }
        void OnDestroy() override {
            ++*onDestroy;
            Destroy(gameObject());
        }
    };
    // Outside a frame the repeated Destroy arrives in the middle of the first call; in a frame it
    // arrives while the end of the frame is carrying out the destruction. Both paths need their
    // own guard against starting over.
    for (bool inFrame : {false, true}) {
        SCOPED_TRACE(inFrame ? "in a frame" : "outside a frame");
        int onDestroy = 0, onDisable = 0;
        GameObject* o = world().CreateObject("Doomed");
        world().CreateObject("Child", o)->AddComponent<Probe>()->id = "child";
        auto* c = o->AddComponent<SelfDestroyer>();
        c->onDestroy = &onDestroy;
        c->onDisable = &onDisable;
        Ref<GameObject> ref = o;
        Journal().clear();
        if (inFrame) {
            // The system holds its own copy of the reference and is removed after its single
            // frame, so it takes no part in anything later.
            World::SystemId id = world().AddSystem(FramePhase::Layout, [ref] { Destroy(ref.get()); });
            host->Step();
            world().RemoveSystem(id);
        } else {
            Destroy(o);
        }
        EXPECT_FALSE(ref);
        EXPECT_EQ(onDisable, 1);
        EXPECT_EQ(onDestroy, 1);
        // The child must be torn down once as well, since a second pass over the parent would
        // reach it again.
        EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "child:OnDestroy"), 1);
    }
}

}  // namespace
}  // namespace tamsolo::test

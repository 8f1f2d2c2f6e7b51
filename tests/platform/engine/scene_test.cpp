/*
 * Switches scenes by name, by index and asynchronously, and checks which objects survive. A Ref
 * held across a load tests false once its object is destroyed, while objects marked with
 * DontDestroyOnLoad must still be found afterwards. The last tests check that references written
 * in a scene lead to the objects of the loaded scene.
 */
#include "engine_fixture.h"

namespace tamsolo::test {
namespace {

class Loader : public Component {
public:
    std::shared_ptr<AsyncOperation> op;
    std::vector<float> progress;
    bool finished = false;
    Routine Load(int index) {
        // Kept in a member so that Update and the test can follow the operation while the routine
        // waits on it.
        op = SceneManager::LoadSceneAsync(index);
        co_await op;
        finished = true;
    }
    void Update() override {
        // op is null until Load has started; from then on each Update adds one sample.
        if (op) progress.push_back(op->progress());
    }
};

TEST_F(EngineTest, AsyncLoadReportsProgressReplacesTheSceneAndKeepsPersistentObjects) {
    ASSERT_TRUE(host->LoadScene("First"));
    GameObject* app = world().CreateObject("App");
    auto* loader = app->AddComponent<Loader>();
    // Without this the load would destroy the loader, and the routine waiting for the load would
    // end with it.
    DontDestroyOnLoad(app);
    Ref<GameObject> oldObject = host->Find("A");
    ASSERT_TRUE(oldObject);

    host->Step();
    loader->StartCoroutine(loader->Load(1));
    // StartCoroutine runs the routine up to its co_await, so op is already set here although no
    // frame has passed.
    EXPECT_EQ(loader->op->progress(), 0.0f);
    host->Step(4);
    EXPECT_TRUE(loader->op->isDone());
    EXPECT_TRUE(loader->finished);
    EXPECT_EQ(world().activeScene().name, "Second");
    EXPECT_EQ(world().activeScene().buildIndex, 1);
    EXPECT_FALSE(oldObject);
    EXPECT_NE(host->Find("C"), nullptr);
    EXPECT_EQ(host->Find("App"), app);
    EXPECT_TRUE(std::is_sorted(loader->progress.begin(), loader->progress.end()));
    EXPECT_EQ(loader->progress.back(), 1.0f);
    // At least one sample lies strictly between 0 and 1, so the progress does not jump straight
    // from start to end.
    EXPECT_GT(std::count_if(loader->progress.begin(), loader->progress.end(),
                            [](float p) { return p > 0 && p < 1; }),
              0);
}

TEST_F(EngineTest, OfTwoLoadsStartedTogetherTheLastWins) {
    ASSERT_TRUE(host->LoadScene("First"));
    auto first = world().LoadSceneAsync(1);
    auto second = world().LoadSceneAsync(0);
    host->Step(3);
    EXPECT_TRUE(first->isDone());
    EXPECT_TRUE(second->isDone());
    EXPECT_EQ(world().activeScene().name, "First");
    // C belongs to "Second", so its absence shows that the earlier load left nothing behind.
    EXPECT_EQ(host->Find("C"), nullptr);
}

TEST_F(EngineTest, SpawnedCopiesBelongToTheActiveSceneAndGoWithIt) {
    ASSERT_TRUE(host->LoadScene("First"));
    GameObject* app = world().CreateObject("App");
    DontDestroyOnLoad(app);
    Ref<GameObject> popup = host->Spawn("T/Panel");  // spawned while the persistent object exists
    ASSERT_TRUE(popup);
    // The popup must land in the active scene and not beside the persistent App; otherwise it
    // would survive the next load.
    EXPECT_EQ(popup->scene(), &world().activeScene());
    ASSERT_TRUE(host->LoadScene("Second"));
    EXPECT_FALSE(popup);
    EXPECT_EQ(host->Find("App"), app);
}

TEST_F(EngineTest, UnknownSceneLeavesTheCurrentOne) {
    ASSERT_TRUE(host->LoadScene("First"));
    EXPECT_FALSE(host->LoadScene("Nowhere"));
    EXPECT_FALSE(host->LoadScene(7));
    EXPECT_EQ(world().activeScene().name, "First");
}

}  // namespace
}  // namespace tamsolo::test

namespace tamsolo::test {
namespace {

TEST_F(EngineTest, ReferencesAcrossSceneRootsPointIntoTheLoadedScene) {
    ASSERT_TRUE(host->LoadScene("Second"));
    auto* c = host->Find("C")->GetComponent<Probe>();
    GameObject* leaf = host->Find("D/Leaf");
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(c->buddy.get(), leaf);
    EXPECT_EQ(c->other.get(), leaf->GetComponent<Probe>());
    EXPECT_TRUE(c->buddy->IsLive());
}

TEST_F(EngineTest, AOneRootScenePathStartsWithTheRootsName) {
    ASSERT_TRUE(host->LoadScene("Lonely"));
    EXPECT_EQ(host->Find("Only")->GetComponent<Probe>()->buddy.get(), host->Find("Only/Child"));
}

}  // namespace
}  // namespace tamsolo::test

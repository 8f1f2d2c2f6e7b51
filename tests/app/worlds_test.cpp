#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/register_types.h"
#include "platform/engine/template.h"
#include "platform/engine/world.h"
#include "platform/input/cursor.h"
#include "platform/input/input.h"
#include "platform/net/http_client.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_system.h"

namespace tamsolo {
namespace {

// Two worlds at once, each made current in turn: what one world's facades see and change stays in it.
TEST(WorldsTest, TwoWorldsSideBySideShareNoState) {
    auto a = std::make_unique<World>();
    auto b = std::make_unique<World>();  // says on stderr that it became the current one

    World::SetCurrent(*a);
    Input::Enqueue(InputEvent::Key(InputEvent::Kind::KeyDown, KeyCode::Space));
    Input::ProcessFrame(a.get());
    Cursor::SetVisible(false);
    TweenSystem::Install(*a);
    UiSystem ui(*a);
    ASSERT_TRUE(Input::GetKey(KeyCode::Space));
    ASSERT_EQ(UiSystem::Current(), &ui);

    World::SetCurrent(*b);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Cursor::visible());
    EXPECT_EQ(TweenSystem::Find(*b), nullptr);
    EXPECT_EQ(UiSystem::Current(), nullptr);
    EXPECT_EQ(EventSystem::current(), nullptr);

    World::SetCurrent(*a);
    EXPECT_TRUE(Input::GetKey(KeyCode::Space)) << "a's input was lost while b was current";
    EXPECT_FALSE(Cursor::visible());
    EXPECT_EQ(EventSystem::current(), &ui.eventSystem());
}

// The engine's own services: log lines, resource folder and cache, and random draws stay in their world.
TEST(WorldsTest, LogResourcesAndRandomDrawsAreEachWorldsOwn) {
    RegisterEngineTypes();
    auto a = std::make_unique<World>();
    Log::SetEcho(false);
    Log::Capture logA;
    Resources::SetRoot(TAMSOLO_SOURCE_DIR "/tests/platform/engine/assets");
    Resources::Add<Template>("Made/OnlyInA", Template::FromObject(std::make_unique<GameObject>("Made")));
    Random::InitState(5);
    auto b = std::make_unique<World>();
    Log::SetEcho(false);
    Log::Capture logB;
    Random::InitState(5);

    // One engine for both would hand the two worlds alternate numbers of one sequence.
    std::vector<int> drawsA, drawsB;
    for (int i = 0; i < 8; ++i) {
        World::SetCurrent(*a);
        drawsA.push_back(Random::Range(0, 1'000'000));
        World::SetCurrent(*b);
        drawsB.push_back(Random::Range(0, 1'000'000));
    }
    EXPECT_EQ(drawsA, drawsB);

    EXPECT_EQ(Resources::Root(), TAMSOLO_ASSET_DIR);
    EXPECT_EQ(Resources::Load<Template>("Made/OnlyInA"), nullptr);
    Log::Info("said in b");
    World::SetCurrent(*a);
    EXPECT_NE(Resources::Root(), TAMSOLO_ASSET_DIR);
    EXPECT_NE(Resources::Load<Template>("Made/OnlyInA"), nullptr);
    EXPECT_FALSE(logA.Contains("said in b"));
    EXPECT_FALSE(logA.Contains("Made/OnlyInA")) << "b's failed load is not a's line";
    EXPECT_TRUE(logB.Contains("said in b"));
    EXPECT_TRUE(logB.Contains("Made/OnlyInA", Log::Level::Error));

    // a's HTTP client is a's: b has none, and a request of a's ends when a goes, published or not.
    auto pending = HttpClient::Shared().GetText("http://127.0.0.1:1/");
    EXPECT_EQ(b->services().Find<HttpClient>(), nullptr);
    a.reset();
    EXPECT_EQ(pending->Result(), HttpResult::Cancelled);
}

}  // namespace
}  // namespace tamsolo

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/input/cursor.h"
#include "platform/input/input.h"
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

}  // namespace
}  // namespace tamsolo

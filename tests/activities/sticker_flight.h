#pragma once

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/ui/text.h"
#include "tests/support/test_context.h"

namespace tamsolo::test {

/// The reward that an activity spawns within `within` seconds: its sticker starts over `from` (the work
/// just finished, not the popup's middle) in the first frame it shows, flies to the popup's counter and
/// lands there, and the counter then counts it.
inline void ExpectStickerFliesFrom(TestContext& ctx, glm::vec3 from, float within = 3.0f) {
    // Absolute paths: the caller's reference does not apply to the reward.
    ctx.WaitFor("/RewardEffect(Clone)", Exists, within);
    ctx.Frames();
    GameObject& sticker = ctx.Get("/RewardEffect(Clone)/Sticker");
    GameObject& icon = ctx.Get("/RewardEffect(Clone)/Counter/Icon");
    auto* count = ctx.Get("/RewardEffect(Clone)/Counter/Count").GetComponent<Text>();
    ASSERT_NE(count, nullptr) << "the sticker counter shows no text";
    EXPECT_LT(glm::length(sticker.transform()->position() - from), 1.0f)
        << "the sticker starts elsewhere than over the finished work";
    const int before = std::stoi(count->text());

    const glm::vec3 target = icon.transform()->position();
    glm::vec3 last = sticker.transform()->position();
    ASSERT_TRUE(ctx.WaitUntil(
        [&] {
            if (!sticker.activeSelf()) return true;
            last = sticker.transform()->position();
            return false;
        },
        3.0f))
        << "the sticker never lands";
    EXPECT_LT(glm::length(last - target), 0.05f * glm::length(from - target) + 1.0f)
        << "the sticker lands away from its counter";
    EXPECT_EQ(std::stoi(count->text()), before + 1);
}

}  // namespace tamsolo::test

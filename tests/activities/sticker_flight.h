#pragma once

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/support/test_context.h"

namespace tamsolo::test {

enum class Beside { MayCover, Always };

/// The reward that an activity spawns within `within` seconds: its sticker starts at `work` (the work just
/// finished, not the popup's middle) in the first frame it shows: beside it where neither the sticker nor
/// its flight covers it, else over it (`Beside::Always`: never over it). It flies to the popup's counter
/// and lands there; the counter counts it on the frame it lands, not before, and the call returns then.
inline void ExpectStickerFliesFrom(TestContext& ctx, GameObject& work, float within = 3.0f,
                                   Beside beside = Beside::MayCover) {
    // Absolute paths: the caller's reference does not apply to the reward.
    ctx.WaitFor("/RewardEffect(Clone)", Exists, within);
    ctx.Frames();
    GameObject& sticker = ctx.Get("/RewardEffect(Clone)/Sticker");
    GameObject& icon = ctx.Get("/RewardEffect(Clone)/Counter/Icon");
    auto* count = ctx.Get("/RewardEffect(Clone)/Counter/Count").GetComponent<Text>();
    const auto* box = dynamic_cast<const RectTransform*>(work.transform());
    const auto* flying = dynamic_cast<const RectTransform*>(sticker.transform());
    if (!count || !box || !flying) {
        ADD_FAILURE() << "the counter shows no text, or the work or the sticker has no rectangle";
        return;
    }
    const Rect covered = box->WorldRect();
    const auto overlaps = [&] {
        const Rect r = flying->WorldRect().Intersect(covered);
        return r.width > 0 && r.height > 0;
    };
    const glm::vec3 from = sticker.transform()->position();
    const bool over = glm::length(from - work.transform()->position()) < 1.0f;
    const Rect full =
        Rect::MinMax(glm::vec2(from) - flying->size() / 2.0f, glm::vec2(from) + flying->size() / 2.0f);
    const Rect atStart = full.Intersect(covered);
    EXPECT_TRUE(over || atStart.width <= 0 || atStart.height <= 0)
        << "the sticker starts neither over the finished work nor clear of it";
    if (beside == Beside::Always) {
        EXPECT_FALSE(over) << "the sticker covers the answer";
    }
    const int before = std::stoi(count->text());

    const glm::vec3 target = icon.transform()->position();
    glm::vec3 last = sticker.transform()->position();
    bool counted = false, crossed = false;
    ctx.WaitUntil(
        [&] {
            if (!sticker.activeSelf()) return true;
            last = sticker.transform()->position();
            counted = counted || std::stoi(count->text()) != before;
            crossed = crossed || (!over && overlaps());
            return false;
        },
        3.0f);
    EXPECT_FALSE(sticker.activeSelf()) << "the sticker never lands";
    EXPECT_FALSE(counted) << "the counter counts the sticker while it flies";
    EXPECT_FALSE(crossed) << "the flight crosses the finished work";
    EXPECT_LT(glm::length(last - target), 0.05f * glm::length(from - target) + 1.0f)
        << "the sticker lands away from its counter";
    EXPECT_EQ(std::stoi(count->text()), before + 1);
}

}  // namespace tamsolo::test

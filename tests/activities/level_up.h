#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "menus/reward_listner.h"
#include "tests/support/app_context.h"

namespace tamsolo::test {

/// What the reward spawned after an activity's finish shows of the level: the big star and its burst,
/// and the level-up line said after the praise, when `kind` rose; nothing of it when `kind` is "".
inline void ExpectLevelUpCelebrated(AppContext& ctx, const std::string& kind) {
    ctx.WaitFor("/RewardEffect(Clone)", Exists, 2.0f);
    ctx.Frames();  // its first run
    auto* reward = ctx.Get("/RewardEffect(Clone)").GetComponent<RewardListner>();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->celebrated(), kind);
    ASSERT_TRUE(reward->levelUp && reward->levelUpVoice);
    auto voice = reward->levelUpVoice;
    GameObject* star = reward->levelUp.get();
    Transform* popup = reward->transform();
    bool shown = false;
    int burst = 0;  // the most stars flying at once (the sticker's landing alone makes fewer)
    ctx.WaitUntil(
        [&] {
            shown = shown || star->activeSelf();
            int flying = 0;
            for (int c = 0; c < popup->childCount(); ++c)
                flying += popup->GetChild(c)->gameObject()->name == "Sparkle(Clone)";
            burst = std::max(burst, flying);
            return false;
        },
        2.8f);
    EXPECT_EQ(shown, !kind.empty()) << "the big star";
    EXPECT_EQ(burst >= reward->burstCount, !kind.empty()) << "the burst";
    if (kind.empty()) {
        ctx.WaitSeconds(3.0f);
        EXPECT_EQ(ctx.Plays(voice), 0);
        return;
    }
    // After the praise: the praise began before the line.
    ctx.WaitSeconds(3.0f);
    int praiseAt = -1, lineAt = -1, i = 0;
    const auto& praise = ctx.sound()->genericSuccessSounds;
    for (const auto& r : ctx.audio().PlayLog()) {
        for (const auto& p : praise)
            if (p && r.clip == p->ResourcePath() && praiseAt < 0) praiseAt = i;
        if (r.clip == voice->ResourcePath()) lineAt = i;
        ++i;
    }
    EXPECT_GE(praiseAt, 0);
    EXPECT_GT(lineAt, praiseAt) << "the level-up line follows the praise";
}

}  // namespace tamsolo::test

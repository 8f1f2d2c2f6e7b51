#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "activities/counting/counting_activity.h"
#include "core/levels.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "tests/activities/kind_steps.h"

namespace tamsolo::test {
namespace {

constexpr const char* kApples = "Activities/Count_apples";

class CountTest : public KindTest<CountingActivity> {
protected:
    explicit CountTest(glm::ivec2 screen = {1920, 1080}) : KindTest(kApples, screen) {}
    std::string Item(int k) { return root + "/Items/Item_" + std::to_string(k); }
    std::string Choice(int k) { return root + "/Choices/Choice_" + std::to_string(k); }
    int WrongPlace() { return a->answerPlace() == 0 ? 1 : 0; }
    void CountAll() {
        for (int k = 0; k < a->count(); ++k)
            ctx.Click(Item(k));
    }
    /// The number clips said since the play log was cleared, as numbers.
    std::vector<int> NumbersSaid() {
        std::vector<int> said;
        for (const auto& r : ctx.audio().PlayLog()) {
            for (size_t n = 0; n < a->numberSounds.size(); ++n) {
                if (a->numberSounds[n] && r.clip == a->numberSounds[n]->ResourcePath())
                    said.push_back(static_cast<int>(n) + 1);
            }
        }
        return said;
    }
    static std::vector<int> OneTo(int n) {
        std::vector<int> v;
        for (int i = 1; i <= n; ++i)
            v.push_back(i);
        return v;
    }
};

// Each level asks for 1 up to its highest count, every one of them in time, shows exactly that many, and
// offers three different numbers of the level, the right one among them and the wrong ones near it.
TEST_F(CountTest, EachLevelAsksUpToItsHighestCountWithThreeNearNumbers) {
    const struct { int level, most; } levels[] = {{1, 5}, {2, 10}, {3, 20}};
    for (const auto& l : levels) {
        SCOPED_TRACE(l.level);
        Open(l.level);
        std::set<int> asked;
        for (uint32_t seed = 1; seed <= 400; ++seed) {
            Random::InitState(seed);
            a->RestartActivity();
            const int n = a->count();
            ASSERT_GE(n, 1);
            ASSERT_LE(n, l.most);
            asked.insert(n);
            for (int k = 0; k < static_cast<int>(a->items.size()); ++k)
                ASSERT_EQ(a->items[k]->gameObject()->activeSelf(), k < n) << "item " << k;
            const auto& values = a->choiceValues();
            ASSERT_EQ(values.size(), 3u);
            EXPECT_EQ(values[a->answerPlace()], n);
            EXPECT_EQ(std::set<int>(values.begin(), values.end()).size(), 3u);
            for (int v : values) {
                EXPECT_GE(v, 1);
                EXPECT_LE(v, l.most);
                EXPECT_LE(std::abs(v - n), 3);
            }
            EXPECT_FALSE(ctx.Shown(root + "/Choices")) << "the numbers wait for the counting";
        }
        EXPECT_EQ(asked.size(), static_cast<size_t>(l.most));
        ctx.Click(root + "/BackBtn");
        ctx.Frames(2);
    }
}

TEST_F(CountTest, EachTapCountsOneThingOnceThenTheRightNumberEarnsTheSticker) {
    Open(2);
    const int n = a->count();
    ctx.audio().ClearPlayLog();
    // The first thing tapped twice: counted once, its number said again.
    ctx.Click(Item(0));
    ctx.Click(Item(0));
    EXPECT_EQ(a->counted(), 1);
    for (int k = 1; k < n; ++k) {
        EXPECT_FALSE(ctx.Shown(root + "/Choices"));
        ctx.Click(Item(k));
    }
    std::vector<int> expected = {1};
    for (int i = 1; i <= n; ++i)
        expected.push_back(i);
    EXPECT_EQ(NumbersSaid(), expected);
    for (int k = 0; k < n; ++k)
        EXPECT_EQ(a->marks[k]->text(), std::to_string(k + 1));
    EXPECT_TRUE(ctx.Shown(root + "/Choices"));
    ctx.WaitSeconds(2.0f);
    EXPECT_EQ(ctx.sound()->voiceoverAudio->clip(), a->questionSound);

    const int stickers = ctx.Stickers();
    ctx.Click(Choice(a->answerPlace()));
    EXPECT_EQ(ctx.sound()->voiceoverAudio->clip(), a->numberSounds[n - 1]) << "the pick is said";
    EXPECT_EQ(ctx.Stickers(), stickers + 1);
    EXPECT_TRUE(ctx.Shown(root + "/NextBtn"));
    ctx.audio().ClearPlayLog();
    ctx.WaitSeconds(3.0f);
    EXPECT_TRUE(Praised());
    // Solved: the other numbers do nothing more.
    ctx.Click(Choice(WrongPlace()));
    EXPECT_EQ(ctx.Stickers(), stickers + 1);
    ctx.Click(root + "/NextBtn");
    EXPECT_FALSE(ctx.Shown(root + "/NextBtn"));
    EXPECT_EQ(a->counted(), 0);
}

TEST_F(CountTest, AWrongNumberSaysAFailLineAndCountsAllAgainAloud) {
    Open(1);
    CountAll();
    ctx.WaitSeconds(2.0f);
    const int stickers = ctx.Stickers();
    ctx.audio().ClearPlayLog();
    ctx.Click(Choice(WrongPlace()));
    EXPECT_EQ(ctx.sound()->voiceoverAudio->clip()->ResourcePath(),
              a->numberSounds[a->choiceValues()[WrongPlace()] - 1]->ResourcePath())
        << "the pick is said first";
    ASSERT_TRUE(ctx.WaitUntil([&] { return !a->recounting(); }, 30));
    std::vector<int> said = NumbersSaid();
    said.erase(said.begin());  // the wrong pick
    EXPECT_EQ(said, OneTo(a->count()));
    const auto& plays = ctx.audio().PlayLog();
    EXPECT_TRUE(std::any_of(plays.begin(), plays.end(),
                            [](const auto& r) { return r.clip.rfind("Audio/Voice/Fail/", 0) == 0; }));
    EXPECT_EQ(ctx.Stickers(), stickers);
    EXPECT_FALSE(ctx.Shown(root + "/NextBtn"));
    // The child may pick again, and the right one still counts.
    ctx.Click(Choice(a->answerPlace()));
    EXPECT_EQ(ctx.Stickers(), stickers + 1);
}

// The idle reminder asks to count while there is counting to do, then asks the question.
TEST_F(CountTest, TheReminderAsksToCountThenAsksTheQuestion) {
    Open(1);
    auto quiet = [&] { return ctx.WaitUntil([&] { return !ctx.sound()->voiceoverAudio->isPlaying(); }, 10); };
    ASSERT_TRUE(quiet());
    ctx.audio().ClearPlayLog();
    ctx.engine().Advance(10.5f);
    EXPECT_EQ(ctx.Plays(a->hintSound), 1);
    CountAll();
    ASSERT_TRUE(quiet());
    ctx.audio().ClearPlayLog();
    ctx.engine().Advance(10.5f);
    EXPECT_EQ(ctx.Plays(a->questionSound), 1);
    EXPECT_EQ(ctx.Plays(a->hintSound), 0);
}

// The pause holds the count aloud where it stands; it goes on from there once play resumes.
TEST_F(CountTest, ThePauseHoldsTheCountAloud) {
    Open(2);
    CountAll();
    ctx.WaitSeconds(2.0f);
    ctx.Click(Choice(WrongPlace()));
    ctx.audio().ClearPlayLog();
    Time::SetTimeScale(0);  // what the pause menu does
    ctx.engine().Advance(20);
    EXPECT_TRUE(NumbersSaid().empty());
    Time::SetTimeScale(1);
    ASSERT_TRUE(ctx.WaitUntil([&] { return !a->recounting(); }, 30));
    EXPECT_EQ(NumbersSaid(), OneTo(a->count()));
}

// Clean wins raise the level after three; a win after a wrong pick breaks the run; leaving after a wrong
// pick is a failed try, and three of them lower the level again.
TEST_F(CountTest, RoundsAreRecordedForTheKindsLevel) {
    Open();
    auto win = [&](bool wrongFirst) {
        CountAll();
        if (wrongFirst) ctx.Click(Choice(WrongPlace()));
        ctx.Click(Choice(a->answerPlace()));
        ctx.Click(root + "/NextBtn");
    };
    win(false);
    win(false);
    win(true);
    win(false);
    EXPECT_EQ(Levels::Of(CountingActivity::kKind), 1) << "a win with a mistake breaks the run";
    win(false);
    win(false);
    EXPECT_EQ(Levels::Of(CountingActivity::kKind), 2);
    EXPECT_LE(a->count(), 10) << "the next question is at the new level";
    for (int tries = 0; tries < 3; ++tries) {
        CountAll();
        ctx.Click(Choice(WrongPlace()));
        ctx.Click(root + "/BackBtn");
        ctx.Frames(2);
        Open();
    }
    EXPECT_EQ(Levels::Of(CountingActivity::kKind), 1);
    // Leaving without a mistake is no try at all.
    ctx.Click(root + "/BackBtn");
    EXPECT_EQ(Levels::Of(CountingActivity::kKind), 1);
}

// Back at any moment leaves at once, and nothing the activity still meant to say is said after it.
TEST_F(CountTest, BackAtAnyMomentLeavesAndNothingMoreIsSaid) {
    const char* moments[] = {"before a tap", "while counting", "during the count aloud", "after the sticker"};
    for (const std::string moment : moments) {
        SCOPED_TRACE(moment);
        Open(3);
        if (moment != "before a tap") ctx.Click(Item(0));
        if (moment == "during the count aloud" || moment == "after the sticker") {
            for (int k = 1; k < a->count(); ++k)
                ctx.Click(Item(k));
            ctx.Click(Choice(moment == "after the sticker" ? a->answerPlace() : WrongPlace()));
            ctx.WaitSeconds(0.3f);
        }
        ctx.Click(root + "/BackBtn");
        ctx.Frames(2);
        EXPECT_EQ(ctx.Find(root), nullptr);
        ctx.audio().ClearPlayLog();
        ctx.WaitSeconds(5.0f);
        const auto& plays = ctx.audio().PlayLog();
        EXPECT_FALSE(std::any_of(plays.begin(), plays.end(),
                                 [](const auto& r) { return r.clip.rfind("Audio/Voice/Numbers/", 0) == 0; }));
        EXPECT_FALSE(Praised());
    }
}

TEST_F(CountTest, TheKeysCountAndPickAsTapsDo) {
    Open(1);
    FocusNavigator& focus = ctx.host().ui().focus();
    for (int k = 0; k < a->count(); ++k) {
        ASSERT_TRUE(focus.Focus(a->items[k]->gameObject()));
        ctx.Key("Return");
    }
    EXPECT_EQ(a->counted(), a->count());
    ASSERT_TRUE(focus.Focus(a->choices[a->answerPlace()]->gameObject()));
    ctx.Key("Space");
    EXPECT_TRUE(a->solved());
}

// On a small and on a wide screen, twenty things and the three numbers are all on the screen, big enough
// for a small finger, and none lies over another or under the frame's buttons.
class CountScreenTest : public CountTest, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    CountScreenTest() : CountTest(GetParam()) {}
};

TEST_P(CountScreenTest, TwentyThingsAndTheNumbersFitWithoutOverlap) {
    Open(3);
    for (uint32_t seed = 1; a->count() != 20 && seed < 2000; ++seed) {
        Random::InitState(seed);
        a->RestartActivity();
    }
    ASSERT_EQ(a->count(), 20);
    CountAll();
    UiSystem::ForceUpdateCanvases();
    TargetBoxes targets;
    for (int k = 0; k < 20; ++k)
        targets.Add("item " + std::to_string(k), a->items[k]->transform(), 120, 120);
    for (int k = 0; k < 3; ++k)
        targets.Add("choice " + std::to_string(k), a->choices[k]->transform(), 120, 120);
    for (const char* button : {"BackBtn", "TitleBtn", "NextBtn"})
        targets.Add(button, ctx.Get(root + "/" + button).transform());
    targets.ExpectOnScreenAndApart(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Screens, CountScreenTest, ::testing::ValuesIn(kKindScreens));

// Every counting game of the catalogue spawns without a fault, with its entry's picture and numbers.
TEST_F(CountTest, EveryCountingTemplateFollowsItsCatalogueEntry) {
    ForEachEntryOfKind<CountingActivity>(
        ctx, CountingActivity::kKind, [](CountingActivity& c, const Json& entry) {
            ASSERT_EQ(c.numberSounds.size(), 20u);
            for (size_t i = 0; i < c.numberSounds.size(); ++i)
                EXPECT_EQ(c.numberSounds[i]->ResourcePath(), entry["numberSounds"][i].get<std::string>());
            EXPECT_EQ(c.items[0]->sprite()->ResourcePath(), entry["item"].get<std::string>());
            ASSERT_NE(c.questionSound, nullptr);
            ASSERT_NE(c.hintSound, nullptr);
        });
}

}  // namespace
}  // namespace tamsolo::test

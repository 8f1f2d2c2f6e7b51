#include <algorithm>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "activities/pairs/pairs_activity.h"
#include "core/levels.h"
#include "platform/engine/random.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/ui_system.h"
#include "tests/activities/kind_steps.h"

namespace tamsolo::test {
namespace {

constexpr const char* kAnimals = "Activities/Pairs_animals";

class PairsTest : public KindTest<PairsActivity> {
protected:
    explicit PairsTest(glm::ivec2 screen = {1920, 1080}) : KindTest(kAnimals, screen) {}
    void Turn(int card) { ctx.Click(root + "/Cards/Card_" + std::to_string(card)); }
    int PartnerOf(int card) {
        for (int i = 0; i < a->dealt(); ++i) {
            if (i != card && a->pictureOf(i) == a->pictureOf(card)) return i;
        }
        return -1;
    }
    /// A card with another picture than `card`'s, other than `besides`.
    int OtherThan(int card, int besides = -1) {
        for (int i = 0; i < a->dealt(); ++i) {
            if (i != besides && a->pictureOf(i) != a->pictureOf(card)) return i;
        }
        return -1;
    }
    /// A card whose picture is none of those on `cards`.
    int WithPictureOtherThan(std::initializer_list<int> cards) {
        for (int i = 0; i < a->dealt(); ++i) {
            if (std::none_of(cards.begin(), cards.end(),
                             [&](int c) { return a->pictureOf(c) == a->pictureOf(i); }))
                return i;
        }
        return -1;
    }
    void FindAll() {
        for (int i = 0; i < a->dealt(); ++i) {
            if (a->faceUp(i)) continue;
            Turn(i);
            Turn(PartnerOf(i));
        }
    }
    bool FaceShown(int card) { return a->faces[card]->gameObject()->activeSelf(); }
};

// Each level deals its number of cards, every picture on exactly two, and hides the other cards; over
// many deals every picture of the set takes part.
TEST_F(PairsTest, EachLevelDealsItsCardsEveryPictureTwice) {
    const struct { int level, cards; } levels[] = {{1, 4}, {2, 8}, {3, 12}};
    for (const auto& l : levels) {
        SCOPED_TRACE(l.level);
        Open(l.level);
        std::vector<int> used(a->content.size(), 0);
        for (uint32_t seed = 1; seed <= 200; ++seed) {
            Random::InitState(seed);
            a->RestartActivity();
            ASSERT_EQ(a->dealt(), l.cards);
            std::map<int, int> copies;
            for (int i = 0; i < a->dealt(); ++i) {
                ++copies[a->pictureOf(i)];
                EXPECT_FALSE(a->faceUp(i));
                EXPECT_FALSE(FaceShown(i));
                EXPECT_EQ(a->faces[i]->sprite(), a->content[a->pictureOf(i)]);
            }
            EXPECT_EQ(copies.size(), static_cast<size_t>(l.cards / 2));
            for (const auto& [picture, n] : copies) {
                EXPECT_EQ(n, 2) << "picture " << picture;
                ++used[picture];
            }
            for (int i = 0; i < static_cast<int>(a->cards.size()); ++i)
                ASSERT_EQ(a->cards[i]->gameObject()->activeSelf(), i < l.cards) << "card " << i;
        }
        EXPECT_EQ(std::count(used.begin(), used.end(), 0), 0) << "a picture of the set never dealt";
        ctx.Click(root + "/BackBtn");
        ctx.Frames(2);
    }
}

TEST_F(PairsTest, APairStaysOpenAndIsNamedAndTheLastOneEarnsTheSticker) {
    Open(2);
    const int stickers = ctx.Stickers();
    const int partner = PartnerOf(0);
    Turn(0);
    EXPECT_TRUE(FaceShown(0));
    Turn(0);  // an open card ignores the press
    EXPECT_FALSE(FaceShown(partner));
    Turn(partner);
    EXPECT_EQ(ctx.sound()->voiceoverAudio->clip(), a->names[a->pictureOf(0)]);
    ctx.WaitSeconds(PairsActivity::kShowSeconds + 0.2f);
    EXPECT_TRUE(FaceShown(0) && FaceShown(partner)) << "a pair stays open";
    EXPECT_EQ(a->pairsFound(), 1);
    EXPECT_EQ(ctx.Stickers(), stickers);
    FindAll();
    EXPECT_EQ(a->pairsFound(), 4);
    EXPECT_EQ(ctx.Stickers(), stickers + 1);
    EXPECT_TRUE(ctx.Shown(root + "/NextBtn"));
    ctx.audio().ClearPlayLog();
    ctx.WaitSeconds(3.0f);
    EXPECT_TRUE(Praised());
    ctx.Click(root + "/NextBtn");
    EXPECT_FALSE(ctx.Shown(root + "/NextBtn"));
    EXPECT_EQ(a->pairsFound(), 0);
    for (int i = 0; i < a->dealt(); ++i)
        EXPECT_FALSE(FaceShown(i)) << "the new deal lies face down";
}

TEST_F(PairsTest, TwoDifferentCardsTurnBackAndPressesWaitTillThen) {
    Open(1);
    const int other = OtherThan(0);
    Turn(0);
    Turn(other);
    EXPECT_TRUE(FaceShown(0) && FaceShown(other));
    const int third = PartnerOf(other);
    Turn(third);  // while the two still show
    EXPECT_FALSE(FaceShown(third));
    ctx.WaitSeconds(PairsActivity::kShowSeconds + 0.1f);
    EXPECT_FALSE(FaceShown(0) || FaceShown(other));
    EXPECT_EQ(a->pairsFound(), 0);
    Turn(third);
    EXPECT_TRUE(FaceShown(third)) << "presses count again";
}

// A mismatch counts as a mistake only when the child could have known better.
TEST_F(PairsTest, AMismatchIsAMistakeOnlyWhenACardWasSeenBefore) {
    struct Case {
        const char* name;
        bool mistake;
    };
    for (const Case c : {Case{"two cards never seen", false}, Case{"the first card's partner seen", true},
                         Case{"the second card seen", true}}) {
        SCOPED_TRACE(c.name);
        Open(2);
        const int first = 0, partner = PartnerOf(0);
        const int x = OtherThan(first);
        if (std::string(c.name) == "two cards never seen") {
            Turn(first);
            Turn(x);
        } else if (std::string(c.name) == "the first card's partner seen") {
            Turn(partner);
            Turn(x);  // a blind mismatch, no mistake yet
            ctx.WaitSeconds(PairsActivity::kShowSeconds + 0.1f);
            ASSERT_FALSE(a->mistakes());
            Turn(first);
            Turn(PartnerOf(x));  // the partner of `first` was shown, and another card was turned
        } else {
            Turn(first);
            Turn(x);
            ctx.WaitSeconds(PairsActivity::kShowSeconds + 0.1f);
            ASSERT_FALSE(a->mistakes());
            Turn(WithPictureOtherThan({first, x}));  // its partner never seen
            Turn(x);                                 // turned before: known not to match
        }
        EXPECT_EQ(a->mistakes(), c.mistake);
        ctx.Click(root + "/BackBtn");
        ctx.Frames(2);
    }
}

// A damaged set with fewer names than pictures still plays to its sticker, a name short.
TEST_F(PairsTest, ASetShortOfNamesStillPlaysToItsSticker) {
    Open(3);
    a->names.resize(1);
    const int stickers = ctx.Stickers();
    FindAll();
    EXPECT_TRUE(a->solved());
    EXPECT_EQ(ctx.Stickers(), stickers + 1);
}

// A clean deal thrice raises the level to eight cards; leaving after a mistake is a failed try.
TEST_F(PairsTest, DealsAreRecordedForTheKindsLevel) {
    Open();
    for (int deal = 0; deal < 3; ++deal) {
        EXPECT_EQ(a->dealt(), 4);
        FindAll();
        ctx.Click(root + "/NextBtn");
    }
    EXPECT_EQ(Levels::Of(PairsActivity::kKind), 2);
    EXPECT_EQ(a->dealt(), 8) << "the next deal is at the new level";
    for (int tries = 0; tries < 3; ++tries) {
        Turn(0);
        Turn(OtherThan(0));
        ctx.WaitSeconds(PairsActivity::kShowSeconds + 0.1f);
        Turn(0);
        Turn(OtherThan(0));  // seen before: a mistake
        ASSERT_TRUE(a->mistakes());
        ctx.Click(root + "/BackBtn");
        ctx.Frames(2);
        Open();
    }
    EXPECT_EQ(Levels::Of(PairsActivity::kKind), 1);
    EXPECT_EQ(a->dealt(), 4);
}

TEST_F(PairsTest, BackAtAnyMomentLeavesAndNothingMoreIsSaid) {
    for (const std::string moment : {"before a turn", "two different cards showing", "after the sticker"}) {
        SCOPED_TRACE(moment);
        Open(1);
        if (moment == "two different cards showing") {
            Turn(0);
            Turn(OtherThan(0));
        } else if (moment == "after the sticker") {
            FindAll();
        }
        ctx.Click(root + "/BackBtn");
        ctx.Frames(2);
        EXPECT_EQ(ctx.Find(root), nullptr);
        ctx.audio().ClearPlayLog();
        ctx.WaitSeconds(4.0f);
        EXPECT_FALSE(Praised());
    }
}

TEST_F(PairsTest, TheKeysTurnTheCardsAsTapsDo) {
    Open(1);
    FocusNavigator& focus = ctx.host().ui().focus();
    for (int i = 0; i < a->dealt(); ++i) {
        if (a->faceUp(i)) continue;
        for (int card : {i, PartnerOf(i)}) {
            ASSERT_TRUE(focus.Focus(a->cards[card]->gameObject()));
            ctx.Key("Return");
        }
    }
    EXPECT_TRUE(a->solved());
}

// On a small and on a wide screen, every card of the largest deal is on the screen, big enough for a
// small finger, and none lies over another or under the frame's buttons; the smallest deal's are bigger.
class PairsScreenTest : public PairsTest, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    PairsScreenTest() : PairsTest(GetParam()) {}
};

TEST_P(PairsScreenTest, EveryDealFitsWithoutOverlap) {
    for (int level : {1, 3}) {
        SCOPED_TRACE(level);
        Open(level);
        UiSystem::ForceUpdateCanvases();
        TargetBoxes targets;
        for (int k = 0; k < a->dealt(); ++k)
            targets.Add("card " + std::to_string(k), a->cards[k]->transform(), level == 1 ? 280.0f : 120.0f,
                        120);
        a->nextBtn->SetActive(true);
        for (const char* button : {"BackBtn", "TitleBtn", "NextBtn"})
            targets.Add(button, ctx.Get(root + "/" + button).transform());
        targets.ExpectOnScreenAndApart(GetParam());
        ctx.Click(root + "/BackBtn");
        ctx.Frames(2);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, PairsScreenTest, ::testing::ValuesIn(kKindScreens));

// Every pairs game of the catalogue spawns without a fault, with its entry's pictures and names.
TEST_F(PairsTest, EveryPairsTemplateFollowsItsCatalogueEntry) {
    ForEachEntryOfKind<PairsActivity>(ctx, PairsActivity::kKind, [](PairsActivity& p, const Json& entry) {
        ASSERT_EQ(p.content.size(), entry["content"].size());
        ASSERT_EQ(p.names.size(), entry["names"].size());
        for (size_t i = 0; i < p.content.size(); ++i) {
            EXPECT_EQ(p.content[i]->ResourcePath(), entry["content"][i].get<std::string>());
            EXPECT_EQ(p.names[i]->ResourcePath(), entry["names"][i].get<std::string>());
        }
    });
}

}  // namespace
}  // namespace tamsolo::test

/*
 * Plays the sorting activity the way a child would, with clicks, key presses and waits, then
 * checks its round state, the sounds played, the stickers and the kind's recorded level. One
 * fixture holds the press-and-wait steps that the tests share; they read the picture shown now, so
 * an activity must be open with pictures left. A second fixture runs the layout check at several
 * screen sizes, and the last test compares the catalogue's sorting entries with what they spawn.
 */
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "activities/sorting/sorting_activity.h"
#include "core/levels.h"
#include "platform/engine/random.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/ui_system.h"
#include "tests/activities/kind_steps.h"

namespace tamsolo::test {
namespace {

constexpr const char* kFruitsVehicles = "Activities/Sort_fruits_vehicles";

class SortTest : public KindTest<SortingActivity> {
protected:
    explicit SortTest(glm::ivec2 screen = {1920, 1080}) : KindTest(kFruitsVehicles, screen) {}
    std::string Basket(int b) { return root + "/Baskets/Basket_" + std::to_string(b); }
    // Needs a picture still to sort: current() is -1 once the round is done, which is no index
    // into groupOf.
    int Right() { return a->groupOf[a->current()]; }
    /// Presses a basket for the picture shown and lets it land.
    void Sort(bool right) {
        // The baskets are 0 and 1, so 1 - Right() is the other one: 1 for a picture of basket 0, 0
        // for one of basket 1.
        ctx.Click(Basket(right ? Right() : 1 - Right()));
        // The extra 0.1 s lets the flight end, so callers can read sorted() and current() straight
        // afterwards.
        ctx.WaitSeconds(SortingActivity::kFlySeconds + 0.1f);
    }
    void SortAll() {
        // Ends only because each right press moves current() on, until it is -1.
        while (a->current() >= 0)
            Sort(true);
    }
    bool Said(const std::shared_ptr<AudioClip>& clip) { return ctx.Plays(clip) > 0; }
};

// Each level sorts its number of pictures, half for each basket, no picture twice, and over many rounds
// every picture of both baskets takes part.
TEST_F(SortTest, EachLevelSortsItsPicturesHalfForEachBasket) {
    const struct { int level, pictures; } levels[] = {{1, 4}, {2, 6}, {3, 8}};
    for (const auto& l : levels) {
        SCOPED_TRACE(l.level);
        Open(l.level);
        // One counter per picture, kept outside the seed loop so that it adds up over all 200
        // rounds of the level.
        std::vector<int> used(a->content.size(), 0);
        for (uint32_t seed = 1; seed <= 200; ++seed) {
            // A fixed seed per round makes a failing draw repeatable.
            Random::InitState(seed);
            a->RestartActivity();
            const auto& round = a->round();
            ASSERT_EQ(static_cast<int>(round.size()), l.pictures);
            // A basket without pictures reads as 0 here, so a level 1 round drawn from one basket
            // gives 4 and 0 and fails against 2.
            std::map<int, int> perBasket;
            for (int p : round) {
                ++perBasket[a->groupOf[p]];
                ++used[p];
            }
            EXPECT_EQ(perBasket[0], l.pictures / 2);
            EXPECT_EQ(perBasket[1], l.pictures / 2);
            // Sorted as a copy, since round() refers to the activity's own order. Equal indices
            // end up side by side: 5, 2, 5, 0 becomes 0, 2, 5, 5.
            std::vector<int> sorted(round);
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a picture twice";
        }
        EXPECT_EQ(std::count(used.begin(), used.end(), 0), 0) << "a picture never sorted";
        ctx.Click(root + "/BackBtn");
        ctx.Frames(2);
    }
}

TEST_F(SortTest, EachPictureIsNamedAndSortedIntoItsBasketThenTheStickerComes) {
    Open(2);
    const int stickers = ctx.Stickers();
    EXPECT_TRUE(ctx.WaitUntil([&] { return Said(a->names[a->current()]); }, 8))
        << "the first picture is named after the title";
    EXPECT_TRUE(Said(a->titleSound)) << "and the title was not cut off for it";
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        // Both are read before the press, because sorting moves current() to the next picture.
        const int picture = a->current(), basket = Right();
        ctx.audio().ClearPlayLog();
        Sort(true);
        EXPECT_TRUE(Said(a->basketNames[basket]));
        EXPECT_EQ(a->sorted(), k + 1);
        // Shown small in its basket, in the next free place.
        const int place =
            basket * 4 + static_cast<int>(std::count_if(a->round().begin(), a->round().begin() + k,
                                                        [&](int p) { return a->groupOf[p] == basket; }));
        // The index is four places per basket plus the earlier pictures of this round in the same
        // basket. With baskets 0, 1, 1 the third picture (k = 2) has one before it in basket 1, so
        // its place is 1 * 4 + 1 = 5.
        EXPECT_TRUE(a->places[place]->gameObject()->activeSelf());
        EXPECT_EQ(a->places[place]->sprite(), a->content[picture]);
        // After the sixth picture current() is -1, so there is no next name to look up.
        if (k < 5) {
            ctx.WaitSeconds(1.5f);
            EXPECT_TRUE(Said(a->names[a->current()])) << "the next picture is named";
            EXPECT_EQ(ctx.Stickers(), stickers);
        }
    }
    EXPECT_TRUE(a->solved());
    EXPECT_EQ(ctx.Stickers(), stickers + 1);
    EXPECT_TRUE(ctx.Shown(root + "/NextBtn"));
    EXPECT_FALSE(ctx.Shown(root + "/Item/Picture"));
    ctx.audio().ClearPlayLog();
    ctx.WaitSeconds(3.0f);
    EXPECT_TRUE(Praised());
    ctx.Click(root + "/NextBtn");
    EXPECT_EQ(a->sorted(), 0);
    EXPECT_FALSE(ctx.Shown(root + "/NextBtn"));
    for (const auto& place : a->places)
        EXPECT_FALSE(place->gameObject()->activeSelf()) << "the new round starts with empty baskets";
}

TEST_F(SortTest, TheWrongBasketSaysAFailLineAndThePictureWaits) {
    Open(1);
    const int picture = a->current();
    // Emptied first, so that a fail line found below comes from this press and not from the
    // opening.
    ctx.audio().ClearPlayLog();
    Sort(false);
    const auto& plays = ctx.audio().PlayLog();
    EXPECT_TRUE(std::any_of(plays.begin(), plays.end(),
                            [](const auto& r) { return r.clip.rfind("Audio/Voice/Fail/", 0) == 0; }));
    EXPECT_EQ(a->current(), picture);
    EXPECT_EQ(a->sorted(), 0);
    EXPECT_TRUE(a->mistakes());
    Sort(true);
    EXPECT_EQ(a->sorted(), 1);
}

// Three clean rounds raise the level; a round with a wrong basket breaks the run; leaving after a wrong
// basket is a failed try, and three lower the level again.
TEST_F(SortTest, RoundsAreRecordedForTheKindsLevel) {
    Open();
    auto round = [&](bool wrong) {
        // The wrong press comes first and the round is still finished, which makes it a round with
        // mistakes and not a failed one.
        if (wrong) Sort(false);
        SortAll();
        ctx.Click(root + "/NextBtn");
    };
    // Clean, mistaken, clean, clean: three clean rounds in total but only two in a row, so the
    // level stays 1. The fifth round makes the run three and raises it to 2.
    round(false);
    round(true);
    round(false);
    round(false);
    EXPECT_EQ(Levels::Of(SortingActivity::kKind), 1);
    round(false);
    EXPECT_EQ(Levels::Of(SortingActivity::kKind), 2);
    EXPECT_EQ(a->round().size(), 6u) << "the next round is at the new level";
    for (int tries = 0; tries < 3; ++tries) {
        // Leaving with a mistake made and nothing finished is what counts as failed; without the
        // wrong press it would not.
        Sort(false);
        ctx.Click(root + "/BackBtn");
        ctx.Frames(2);
        Open();
    }
    EXPECT_EQ(Levels::Of(SortingActivity::kKind), 1);
}

TEST_F(SortTest, BackAtAnyMomentLeavesAndNothingMoreIsSaid) {
    // Held as std::string so that == below compares the text; two plain character pointers would
    // compare addresses.
    for (const std::string moment : {"before a press", "while a picture flies", "after the sticker"}) {
        SCOPED_TRACE(moment);
        Open(1);
        if (moment == "while a picture flies") {
            // Clicked directly, since Sort() would wait until the picture had landed.
            ctx.Click(Basket(Right()));
            ASSERT_TRUE(a->flying());
        } else if (moment == "after the sticker") {
            SortAll();
        }
        ctx.Click(root + "/BackBtn");
        ctx.Frames(2);
        EXPECT_EQ(ctx.Find(root), nullptr);
        // Cleared after leaving, so that only sounds started by something outliving the activity
        // can show up.
        ctx.audio().ClearPlayLog();
        ctx.WaitSeconds(4.0f);
        EXPECT_FALSE(Praised());
        const auto& plays = ctx.audio().PlayLog();
        EXPECT_FALSE(std::any_of(plays.begin(), plays.end(),
                                 [](const auto& r) { return r.clip.rfind("Audio/Voice/Words/", 0) == 0; }));
    }
}

TEST_F(SortTest, TheKeysSortAsTapsDo) {
    Open(1);
    FocusNavigator& focus = ctx.host().ui().focus();
    while (a->current() >= 0) {
        // Focus is set anew for each picture, as the right basket can change from one to the next.
        ASSERT_TRUE(focus.Focus(a->baskets[Right()]->gameObject()));
        ctx.Key("Return");
        ctx.WaitSeconds(SortingActivity::kFlySeconds + 0.1f);
    }
    EXPECT_TRUE(a->solved());
}

class SortScreenTest : public SortTest, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    // GoogleTest sets the parameter before it builds the fixture, so GetParam() can already choose
    // the screen size here.
    SortScreenTest() : SortTest(GetParam()) {}
};

// The picture, both baskets and the frame's buttons are on the screen, big enough and apart.
TEST_P(SortScreenTest, ThePictureAndTheBasketsFitWithoutOverlap) {
    Open(3);
    // Shown by hand, because it otherwise appears only after a finished round, and its box must be
    // checked along with the others.
    a->nextBtn->SetActive(true);
    UiSystem::ForceUpdateCanvases();
    TargetBoxes targets;
    targets.Add("picture", a->item->transform(), 120, 120);
    for (int b = 0; b < 2; ++b)
        targets.Add("basket " + std::to_string(b), a->baskets[b]->transform(), 250, 120);
    for (const char* button : {"BackBtn", "TitleBtn", "NextBtn"})
        targets.Add(button, ctx.Get(root + "/" + button).transform());
    targets.ExpectOnScreenAndApart(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Screens, SortScreenTest, ::testing::ValuesIn(kKindScreens));

// Every sorting game of the catalogue spawns without a fault, with its entry's pictures, baskets and names.
TEST_F(SortTest, EverySortingTemplateFollowsItsCatalogueEntry) {
    ForEachEntryOfKind<SortingActivity>(
        ctx, SortingActivity::kKind, [](SortingActivity& s, const Json& entry) {
            // Stops this entry before the loop if the sizes differ, as the index runs over both
            // lists; names and groupOf run parallel to content.
            ASSERT_EQ(s.content.size(), entry["content"].size());
            for (size_t i = 0; i < s.content.size(); ++i) {
                EXPECT_EQ(s.content[i]->ResourcePath(), entry["content"][i].get<std::string>());
                EXPECT_EQ(s.names[i]->ResourcePath(), entry["names"][i].get<std::string>());
                EXPECT_EQ(s.groupOf[i], entry["groupOf"][i].get<int>());
            }
            ASSERT_EQ(s.basketNames.size(), 2u);
            for (int b = 0; b < 2; ++b)
                EXPECT_EQ(s.basketNames[b]->ResourcePath(), entry["basketNames"][b].get<std::string>());
        });
}

}  // namespace
}  // namespace tamsolo::test

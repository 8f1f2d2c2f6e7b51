/*
 * Covers the save record in memory and the fitting of loaded records to the current catalogue. The
 * first tests take a Prefs alone: its accessors, its equality and the clamped arithmetic on
 * counts. The Migration tests then build a record with Progress, bend its arrays to another length
 * and pass it with the fixture's defaults through PrefsMigration. Arrays that are too short gain
 * entries from the defaults, while the child's own values have to survive.
 */
#include "persistence/record/prefs.h"

#include <gtest/gtest.h>

#include "persistence/record/prefs_migration.h"
#include "test_support.h"

namespace tamsolo {
namespace {

TEST(Prefs, FirstLockedActivity) {
    struct Case {
        // An optional array, so that no array and an empty one are separate cases; both give -1,
        // as does a list with everything unlocked.
        Prefs::BoolArray unlocked;
        int32_t first;
    };
    const Case cases[] = {
        {std::nullopt, -1},
        {std::vector<bool>{}, -1},
        {std::vector<bool>{true, true, true}, -1},
        {std::vector<bool>{false, true}, 0},
        {std::vector<bool>{true, true, false, true, false}, 2},
    };
    for (const Case& c : cases) {
        Prefs prefs;
        // The accessor returns a reference to the field, so the assignment changes the record
        // itself.
        prefs.UnlockedActivity() = c.unlocked;
        EXPECT_EQ(prefs.Get_FirstLockedActity(), c.first);
        EXPECT_EQ(prefs.isAnyActivityLocked(), c.first >= 0);
    }
}

TEST(Prefs, PropertiesReadAndWriteTheirFields) {
    Prefs prefs;
    prefs.GameMusic() = false;
    prefs.Ads_CCPA() = false;
    prefs.RewardVal() = std::vector<int32_t>{4};
    prefs.LastNotificationFireTime() = DateTime(99, DateTime::Kind::Local);
    const Prefs& read = prefs;
    EXPECT_FALSE(read.gameMusic);
    EXPECT_FALSE(read.Ads_CCPA());
    // Never set in this test: it stays at its initial true, which shows that writing Ads_CCPA left
    // it alone.
    EXPECT_TRUE(read.Ads_UserConsent());
    EXPECT_EQ(read.RewardVal(), std::vector<int32_t>{4});
    EXPECT_EQ(read.lastNotificationFireTime.Ticks(), 99);
}

// Both times have 10 ticks, so a comparison by ticks alone would call the records equal.
TEST(Prefs, EqualityTellsDateTimeKindsApart) {
    Prefs a;
    Prefs b;
    a.firstTimeOpenTime = DateTime(10, DateTime::Kind::Local);
    b.firstTimeOpenTime = DateTime(10, DateTime::Kind::Utc);
    EXPECT_FALSE(a == b);
    b.firstTimeOpenTime = a.firstTimeOpenTime;
    EXPECT_TRUE(a == b);
}

// Counts from a file may sit at the top of the stored range or below zero; adding to them neither wraps
// nor keeps a negative count.
TEST(Prefs, CountsStayBetweenZeroAndTheLargestStoredCount) {
    struct Case {
        int32_t count;
        int32_t add;
        int32_t expected;
    };
    // A negative count is taken as zero before the addition: -214 plus 1 gives 1, where clamping
    // only the sum of -213 would give 0. At the top, INT32_MAX - 1 plus 5 stops at INT32_MAX.
    for (const Case c : {Case{INT32_MAX, 1, INT32_MAX}, Case{INT32_MAX - 1, 5, INT32_MAX}, Case{-214, 1, 1},
                         Case{3, -10, 0}, Case{INT32_MIN, -1, 0}, Case{7, 2, 9}}) {
        EXPECT_EQ(AddToCount(c.count, c.add), c.expected) << c.count << " + " << c.add;
    }
    int32_t starts = INT32_MAX;
    // CountUp changes its argument as well as returning a value, so both are checked at the limit.
    EXPECT_EQ(CountUp(starts), INT32_MAX);
    EXPECT_EQ(starts, INT32_MAX);
    EXPECT_EQ(UsableCount(-214), 0);
    EXPECT_EQ(UsableCount(12), 12);
}

class Migration : public ::testing::Test {
protected:
    Prefs defaults = testing::FixtureDefault();

    // A played record with the first two activities unlocked and every odd-numbered one opened.
    // Its six shop items are more than the four of the defaults, so tests that leave them alone
    // also check that a longer array is kept.
    static Prefs Progress(size_t activities) {
        Prefs prefs = Prefs::MakeDefault(5, 4, static_cast<int>(activities), 2);
        prefs.rewardVal = std::vector<int32_t>{9, 8, 0, 4, 1};
        prefs.productBought = std::vector<bool>{true, false, true, true, false, false};
        prefs.goldCoins = 120;
        prefs.playerName = "Sam";
        prefs.firstRun = false;
        prefs.firstTimeOpenTime = DateTime(638199144001234567, DateTime::Kind::Local);
        for (size_t i = 0; i < activities; ++i)
            (*prefs.activityOpened)[i] = i % 2 == 1;
        return prefs;
    }
};

TEST_F(Migration, FewerActivitiesGainTheDefaultEntriesAndKeepTheRest) {
    (*defaults.unlockedActivity)[8] = true;  // a free activity added since the file was written
    // Six activities against the twelve of the defaults: entries 0 to 5 must come from the file
    // and 6 to 11 from the defaults, which is why the unlocked entry 8 shows up in the result.
    Prefs loaded = Progress(6);
    loaded.rewardVal = std::vector<int32_t>{9, 8};  // two sticker kinds then
    EXPECT_FALSE(PrefsMigration::isArrayStructureSame(defaults, loaded));
    const auto adopted = PrefsMigration::Adopt(defaults, loaded);
    ASSERT_TRUE(adopted);
    EXPECT_EQ(adopted->unlockedActivity, (std::vector<bool>{true, true, false, false, false, false, false,
                                                            false, true, false, false, false}));
    EXPECT_EQ(adopted->activityOpened, (std::vector<bool>{false, true, false, true, false, true, false, false,
                                                          false, false, false, false}));
    EXPECT_EQ(adopted->rewardVal, (std::vector<int32_t>{9, 8, 0, 0, 0}));
    // Puts the three grown arrays back to their loaded form, so that one comparison shows every
    // other field came through unchanged.
    Prefs rest = *adopted;
    rest.unlockedActivity = loaded.unlockedActivity;
    rest.activityOpened = loaded.activityOpened;
    rest.rewardVal = loaded.rewardVal;
    EXPECT_EQ(rest, loaded);  // shop items of another length, coins, name, times: all as loaded
}

TEST_F(Migration, FewerStickerKindsOrShopItemsGrowToTheDefaultLengthAndMoreStay) {
    struct Case {
        const char* what;
        Prefs::IntArray stickers;
        Prefs::BoolArray products;
        Prefs::IntArray wantStickers;
        Prefs::BoolArray wantProducts;
    };
    const std::vector<int32_t> five = {3, 0, 7, 1, 2};
    const std::vector<bool> four = {true, false, false, true};
    const Case cases[] = {
        {"as long", five, four, five, four},
        {"fewer stickers", std::vector<int32_t>{3, 4, 5}, four, std::vector<int32_t>{3, 4, 5, 0, 0}, four},
        {"fewer products", five, std::vector<bool>{true}, five, std::vector<bool>{true, false, false, false}},
        {"none of either", std::nullopt, std::nullopt, std::vector<int32_t>(5, 0),
         std::vector<bool>(4, false)},
        {"longer", std::vector<int32_t>{1, 2, 3, 4, 5, 6}, std::vector<bool>(6, true),
         std::vector<int32_t>{1, 2, 3, 4, 5, 6}, std::vector<bool>(6, true)},
    };
    for (const Case& c : cases) {
        // Each case runs with activities of full length and with too few, since stickers and shop
        // items must be fitted whether or not the activities need it.
        for (size_t activities : {size_t{12}, size_t{6}}) {
            SCOPED_TRACE(std::string(c.what) + ", activities " + std::to_string(activities));
            Prefs loaded = Progress(activities);
            loaded.rewardVal = c.stickers;
            loaded.productBought = c.products;
            // NeedsFitting must be true exactly when adopting alters something: activities fall
            // short of 12, or either array differs from what is wanted. A longer array alone is no
            // reason.
            const bool changes =
                activities < 12 || c.stickers != c.wantStickers || c.products != c.wantProducts;
            EXPECT_EQ(PrefsMigration::NeedsFitting(defaults, loaded), changes);
            const auto adopted = PrefsMigration::Adopt(defaults, loaded);
            ASSERT_TRUE(adopted);
            EXPECT_EQ(adopted->rewardVal, c.wantStickers);
            EXPECT_EQ(adopted->productBought, c.wantProducts);
            EXPECT_EQ(adopted->goldCoins, 120);
            if (!changes) {
                // With nothing to fit, the whole record has to come back equal, not just the
                // arrays checked above.
                EXPECT_EQ(*adopted, loaded);
            }
        }
    }
}

TEST_F(Migration, MoreActivitiesThanTheDefaultAreKeptAsLoaded) {
    const Prefs loaded = Progress(14);
    // "Same" here also covers longer arrays: 14 entries against 12 pass, and Adopt then cuts
    // nothing off.
    EXPECT_TRUE(PrefsMigration::isArrayStructureSame(defaults, loaded));
    const auto adopted = PrefsMigration::Adopt(defaults, loaded);
    ASSERT_TRUE(adopted);
    EXPECT_EQ(*adopted, loaded);
}

// One array is too short at 10 and the other too long at 14. Once a fit is needed both end at 12,
// so the longer one is cut, unlike in the test before. Entry 11 is odd, so it is true in the
// loaded record and must still be true afterwards.
TEST_F(Migration, OneShortArrayFitsBothToTheDefaultLength) {
    Prefs loaded = Progress(12);
    loaded.unlockedActivity->resize(10);
    loaded.activityOpened->resize(14, true);
    const auto adopted = PrefsMigration::Adopt(defaults, loaded);
    ASSERT_TRUE(adopted);
    EXPECT_EQ(adopted->unlockedActivity->size(), 12u);
    EXPECT_EQ(adopted->activityOpened->size(), 12u);
    EXPECT_TRUE((*adopted->activityOpened)[11]);
}

// One missing activity array is enough for Adopt to return nothing, even though the other is
// complete.
TEST_F(Migration, ARecordWithoutActivityArraysIsNotAdopted) {
    Prefs loaded = Progress(12);
    loaded.activityOpened.reset();
    EXPECT_FALSE(PrefsMigration::isArrayStructureSame(defaults, loaded));
    EXPECT_FALSE(PrefsMigration::Adopt(defaults, loaded));
    // Asked anyway, the fit treats none as empty.
    const Prefs fitted = PrefsMigration::HandleChanges(defaults, loaded);
    // With no loaded entries to keep, all twelve come from the defaults, where no activity has
    // been opened.
    EXPECT_EQ(fitted.activityOpened, std::vector<bool>(12, false));
    // The check works the other way round too: defaults without arrays do not match a complete
    // record.
    EXPECT_FALSE(PrefsMigration::isArrayStructureSame(Prefs(), Progress(12)));
}

}  // namespace
}  // namespace tamsolo

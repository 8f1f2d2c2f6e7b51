/*
 * Feeds clean finishes, mistakes and failures to Levels and checks the level, the step and the
 * pending rise that come of them. Record counts an outcome and returns the step it caused, Of
 * reads the level in force, Hold pins that level, and TakeRise hands out a rise once. The levels
 * rest on the shared KeyValueStore, so the fixture gives the store a temporary folder before a
 * test body runs. The last test saves, reads that folder again and expects runs, holds and stars
 * to carry on.
 */
#include "core/levels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/services/key_value_store.h"
#include "tests/platform/services/temp_folder.h"
#include "tests/support/quiet_world.h"

namespace tamsolo {
namespace {

using Outcome = Levels::Outcome;
using Step = Levels::Step;
constexpr Outcome C = Outcome::Clean;
constexpr Outcome M = Outcome::WithMistakes;
constexpr Outcome F = Outcome::Failed;

class LevelsTest : public ::testing::Test {
protected:
    void SetUp() override { KeyValueStore::SetFolder(folder.Path()); }
    test::QuietWorld world;  // the store and the pending rise belong to the world
    TempFolder folder;
};

struct RunCase {
    const char* name;
    int startLevel;  // reached first by clean runs
    std::vector<Outcome> outcomes;
    int level;      // after the outcomes
    Step lastStep;  // of the last outcome
};

TEST_F(LevelsTest, ThreeCleanFinishesRaiseAndThreeFailedTriesLower) {
    // In the last row the third failure lowers 2 to 1 and clears the count, so the two after it
    // are a new, unfinished run and the last step is Same.
    const RunCase cases[] = {
        {"three clean rise", 1, {C, C, C}, 2, Step::Up},
        {"two clean do not", 1, {C, C}, 1, Step::Same},
        {"a mistake breaks the run", 1, {C, C, M, C, C}, 1, Step::Same},
        {"a failure breaks the run", 1, {C, C, F, C, C}, 1, Step::Same},
        {"six clean reach the top", 1, {C, C, C, C, C, C}, 3, Step::Up},
        {"nothing above the top", 3, {C, C, C}, 3, Step::Same},
        {"three failed lower", 3, {F, F, F}, 2, Step::Down},
        {"a clean finish breaks the failures", 2, {F, F, C, F, F}, 2, Step::Same},
        {"nothing below the first", 1, {F, F, F}, 1, Step::Same},
        {"the run starts again after a step", 2, {F, F, F, F, F}, 1, Step::Same},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        KeyValueStore::DeleteAll();
        // A cleared store reads as level 1, so a start at 3 takes six clean finishes. The climb
        // stops right on a rise, leaving no part of a run to count into the row.
        while (Levels::Of("Trace") < c.startLevel)
            Levels::Record("Trace", C);
        Levels::TakeRise();
        Step last = Step::Same;
        for (Outcome o : c.outcomes)
            last = Levels::Record("Trace", o);
        EXPECT_EQ(Levels::Of("Trace"), c.level);
        EXPECT_EQ(last, c.lastStep);
    }
}

TEST_F(LevelsTest, EachKindKeepsItsOwnLevelAndOnlyARiseIsCelebrated) {
    for (int i = 0; i < 3; ++i)
        Levels::Record("Missing", C);
    EXPECT_EQ(Levels::Of("Missing"), 2);
    EXPECT_EQ(Levels::Of("Trace"), 1);
    EXPECT_EQ(Levels::TakeRise(), "Missing");
    EXPECT_EQ(Levels::TakeRise(), "");  // taken once
    for (int i = 0; i < 3; ++i)
        Levels::Record("Missing", F);
    EXPECT_EQ(Levels::Of("Missing"), 1);
    EXPECT_EQ(Levels::TakeRise(), "");  // a fall is not shown
}

TEST_F(LevelsTest, AHeldKindNeverMovesAndLetGoReturnsToItsOwnLevel) {
    Levels::Record("Colour", C);
    Levels::Record("Colour", C);
    ASSERT_TRUE(Levels::Hold("Colour", 3));
    // Without the hold, six failures would lower the level twice, from 3 to 1.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Levels::Record("Colour", F), Step::Same);
    EXPECT_EQ(Levels::Of("Colour"), 3);
    EXPECT_EQ(Levels::Held("Colour"), 3);
    ASSERT_TRUE(Levels::Hold("Colour", 0));
    EXPECT_EQ(Levels::Of("Colour"), 1);
    // The two clean finishes before the hold no longer count towards a rise.
    Levels::Record("Colour", C);
    EXPECT_EQ(Levels::Of("Colour"), 1);
}

TEST_F(LevelsTest, RefusedHoldsAndStarsChangeNothingAndSayWhy) {
    Log::Capture log;
    ASSERT_TRUE(Levels::Hold("Trace", 2));
    // Hold takes 1 to 3 as levels and 0 as letting go, so 4 and -1 lie just outside on either
    // side.
    EXPECT_FALSE(Levels::Hold("Trace", 4));
    EXPECT_FALSE(Levels::Hold("Trace", -1));
    EXPECT_FALSE(Levels::Hold("", 1));
    EXPECT_EQ(Levels::Of("Trace"), 2);
    EXPECT_TRUE(log.Contains("levels: holding \"Trace\" at 4 was refused", Log::Level::Warning));

    Levels::SetStars("trace_A", 2);
    Levels::SetStars("trace_A", 1);  // the best stays
    Levels::SetStars("trace_A", 4);
    EXPECT_EQ(Levels::Stars("trace_A"), 2);
    EXPECT_EQ(Levels::Stars("trace_B"), 0);
    EXPECT_TRUE(log.Contains("levels: 4 stars for \"trace_A\" were refused", Log::Level::Warning));
}

TEST_F(LevelsTest, LevelsSurviveARestartAndADamagedValueReadsAsTheFirst) {
    for (int i = 0; i < 3; ++i)
        Levels::Record("Reveal", C);
    Levels::Record("Reveal", C);  // one clean towards the next rise
    Levels::Hold("Intro", 2);
    Levels::SetStars("trace_A", 3);
    ASSERT_TRUE(KeyValueStore::Save());
    KeyValueStore::SetFolder(folder.Path());  // a new start reads the file
    EXPECT_EQ(Levels::Of("Reveal"), 2);
    EXPECT_EQ(Levels::Of("Intro"), 2);
    EXPECT_EQ(Levels::Stars("trace_A"), 3);
    // One clean finish was counted before the save; this makes two, and the next is the third that
    // raises.
    Levels::Record("Reveal", C);
    EXPECT_EQ(Levels::Record("Reveal", C), Step::Up);  // the run was kept

    // Written straight to the store, past the checks in Levels. Both numbers lie above the top
    // level of 3, so the level reads as 1 and the hold as 0, not held.
    KeyValueStore::SetInt("Level_Trace", 9);
    KeyValueStore::SetInt("LevelHeld_Trace", 7);
    EXPECT_EQ(Levels::Of("Trace"), 1);
    EXPECT_EQ(Levels::Held("Trace"), 0);
}

}  // namespace
}  // namespace tamsolo

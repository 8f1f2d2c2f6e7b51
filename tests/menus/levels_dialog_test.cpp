// The grown-ups' levels dialog on the real templates, and what a returning child's levels are.

#include <nlohmann/json.hpp>

#include <set>

#include "activities/missing_item/missing_item_random_activity.h"
#include "activities/tracing/tracing_activity.h"
#include "core/levels.h"
#include "menu_steps.h"
#include "menus/levels_event_listner.h"
#include "platform/services/key_value_store.h"
#include "platform/ui/image.h"
#include "tests/support/catalogue.h"

namespace tamsolo::test {
namespace {

std::vector<std::string> CatalogueKinds() {
    std::set<std::string> kinds;
    const Json catalogue = Catalogue();
    for (const auto& [path, entry] : catalogue["activities"].items())
        kinds.insert(entry["kind"].get<std::string>());
    return {kinds.begin(), kinds.end()};
}

class LevelsDialogTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        StartMain(ctx);
        ctx.Click("MainMenu/TopBar/GrownUps");
        PassGate(ctx);
        ctx.Click("GrownUps(Clone)/Panel/Levels");
        ASSERT_EQ(ctx.CountRoots("Levels(Clone)"), 1);
    }
    std::string Row(const std::string& kind) { return "Levels(Clone)/Panel/Rows/" + kind + "/"; }
    bool Chosen(const std::string& kind, int choice) {
        auto* dialog = ctx.Find("Levels(Clone)")->GetComponent<LevelsEventListner>();
        return ctx.Find(Row(kind) + "Choice" + std::to_string(choice))->GetComponent<Image>()->color() ==
               dialog->chosenColour;
    }
};

// From the grown-ups screen: every kind of the catalogue with its level; a choice holds a kind there (the
// activity then starts at it and the child's play no longer moves it), Automatic lets it go.
TEST_F(LevelsDialogTest, ShowsEveryKindAndHoldsOneWhereAGrownUpSetsIt) {
    const auto kinds = CatalogueKinds();
    ASSERT_GE(kinds.size(), 6u);
    for (const std::string& kind : kinds) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(Label(ctx, Row(kind) + "Level"), "Level 1, automatic");
        EXPECT_TRUE(Chosen(kind, 0));
    }

    ctx.Click(Row("Trace") + "Choice3");
    EXPECT_EQ(Levels::Held("Trace"), 3);
    EXPECT_EQ(Label(ctx, Row("Trace") + "Level"), "Level 3, held");
    for (int c = 0; c <= 3; ++c)
        EXPECT_EQ(Chosen("Trace", c), c == 3) << "choice " << c;
    EXPECT_EQ(Label(ctx, Row("Missing") + "Level"), "Level 1, automatic") << "one kind only";
    for (int i = 0; i < 3; ++i)
        Levels::Record("Trace", Levels::Outcome::Failed);
    EXPECT_EQ(Levels::Of("Trace"), 3) << "a held kind does not move";

    ctx.Click("Levels(Clone)/Panel/Close");
    ctx.Click("GrownUps(Clone)/Panel/Close");
    auto* tracing = ctx.StartActivity<TracingActivity>("Activities/Trace_upper_A");
    ASSERT_NE(tracing, nullptr);
    EXPECT_EQ(tracing->level(), 3);
}

TEST_F(LevelsDialogTest, AutomaticLetsAHeldKindFollowTheChildAgain) {
    for (int i = 0; i < 3; ++i)
        Levels::Record("Missing", Levels::Outcome::Clean);
    ctx.Click(Row("Missing") + "Choice1");
    EXPECT_EQ(Label(ctx, Row("Missing") + "Level"), "Level 1, held");
    ctx.Click(Row("Missing") + "Choice0");
    EXPECT_EQ(Levels::Held("Missing"), 0);
    EXPECT_EQ(Label(ctx, Row("Missing") + "Level"), "Level 2, automatic") << "the level the child reached";
    EXPECT_TRUE(Chosen("Missing", 0));
    ctx.Key("Escape");
    ctx.Frames();
    EXPECT_EQ(ctx.CountRoots("Levels(Clone)"), 0) << "the back key closes it";
}

TEST_F(LevelsDialogTest, AChoiceItDoesNotKnowChangesNothingAndSaysWhy) {
    auto* dialog = ctx.Find("Levels(Clone)")->GetComponent<LevelsEventListner>();
    for (const char* bad : {"Nothing=2", "Trace=7", "Trace=", "Trace", "=1", "Trace=2x"}) {
        SCOPED_TRACE(bad);
        ctx.log().Clear();
        dialog->OnPress_Hold(bad);
        EXPECT_EQ(Levels::Held("Trace"), 0);
        EXPECT_EQ(ctx.log().Count(Log::Level::Warning), 1u);
    }
}

// The save file of a child who played before there were levels opens as it was, and every kind starts
// at the first level, or where a grown-up held it.
TEST(ReturningChildLevels, AnOlderFileReadsAsBeforeAndStartsAtTheFirstOrTheHeldLevel) {
    AppContext ctx(MenusOptions());
    const LoadResult older = PlaceOlderChildsFile(ctx);
    ASSERT_TRUE(older) << older.error;
    Levels::Hold("Missing", 3);
    ctx.BootToMain();

    const Prefs& now = ctx.prefs();
    EXPECT_EQ(now.playerName, older.prefs->playerName);
    EXPECT_EQ(now.goldCoins, older.prefs->goldCoins);
    EXPECT_EQ(now.difficulty, older.prefs->difficulty);
    EXPECT_EQ(ctx.SavedRecord(), now);
    for (const std::string& kind : CatalogueKinds())
        EXPECT_EQ(Levels::Of(kind), kind == "Missing" ? 3 : 1) << kind;

    auto* tracing = ctx.StartActivity<TracingActivity>("Activities/Trace_upper_A");
    ASSERT_NE(tracing, nullptr);
    EXPECT_EQ(tracing->level(), 1);
    EXPECT_TRUE(tracing->gameObject()
                    ->GetComponent<TracingActivity>()
                    ->pointsParent->GetChild(1)
                    ->GetComponent<Image>()
                    ->enabled());
    Destroy(tracing->gameObject());
    ctx.Frames();
    auto* quiz = ctx.StartActivity<MissingItemRandomActivity>("Activities/Missing_numbers");
    ASSERT_NE(quiz, nullptr);
    EXPECT_EQ(quiz->options.size(), 4u);
    EXPECT_EQ(quiz->gapCount(), 2);
}

}  // namespace
}  // namespace tamsolo::test

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "core/constants.h"
#include "menu_steps.h"
#include "menus/parent_check_listner.h"
#include "menus/reward_listner.h"
#include "persistence/record/prefs_json.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "tests/support/catalogue.h"

namespace tamsolo::test {
namespace {

TEST_F(MenusTest, TheGridShowsTheCatalogueRowsInOrderWithTheirMarkers) {
    StartMain(ctx);
    Json rows = Catalogue()["mainMenu"]["rows"];
    // The longest row decides how many cells every row gets, so it is worked out before any row is
    // checked.
    size_t longest = 0;
    for (const Json& row : rows)
        longest = std::max(longest, row.size());
    for (int k = 0; k < 3; ++k) {
        const auto& cells = MainMenu(ctx)->Cells(k);
        ASSERT_EQ(cells.size(), longest);
        const Json& row = rows[static_cast<size_t>(k)];
        for (size_t i = 0; i < cells.size(); ++i) {
            SCOPED_TRACE("row " + std::to_string(k + 1) + " cell " + std::to_string(i));
            MainMenuButtonListner* cell = cells[i];
            // Shorter rows are padded with cells that exist but are switched off. If the longest
            // row had 7 entries, a row of 5 would hide cells 5 and 6.
            if (i >= row.size()) {
                EXPECT_FALSE(cell->gameObject()->activeSelf());
                continue;
            }
            const Json& e = row[i];
            const bool unlocked = e["unlocked"].get<bool>();
            // Asks for the whole chain of parents to be active as well, where the padding check
            // above looks at the cell's own switch.
            EXPECT_TRUE(cell->gameObject()->activeInHierarchy());
            EXPECT_EQ(cell->title->text(), e["titleName"].get<std::string>());
            EXPECT_EQ(cell->activityNumber, e["activityNumber"].get<int>());
            EXPECT_EQ(cell->lockObj->activeSelf(), !unlocked);
            EXPECT_EQ(cell->newIndicator->activeSelf(), unlocked);  // nothing opened yet
            // Only the last entry of a row carries this marker: in a row of 5 that is cell 4,
            // since 4 + 1 equals 5.
            EXPECT_EQ(cell->comingSoonObj->activeSelf(), i + 1 == row.size());
        }
    }
}

// Lengths for the three rows and the number of columns they should give, which is the largest of
// the lengths.
struct RowsCase {
    const char* name;
    size_t lengths[3];
    int columns;
};

class GridShapeTest : public MenusTest, public ::testing::WithParamInterface<RowsCase> {};

TEST_P(GridShapeTest, TheLongestRowSetsTheColumnsAndEachRowMarksItsLastEntry) {
    LoadMain(ctx);
    MainMenuEventListner* m = MainMenu(ctx);
    std::vector<MainMenuButton>* rows[3] = {&m->row1, &m->row2, &m->row3};
    for (int k = 0; k < 3; ++k)
        rows[k]->resize(GetParam().lengths[k]);
    ctx.Frames();
    GameObject* content = ctx.Find("MainMenu/Scroll/Viewport/Content");
    EXPECT_EQ(content->childCount(), 1 + GetParam().columns);  // the column template stays first
    for (int k = 0; k < 3; ++k) {
        const size_t length = GetParam().lengths[k];
        for (int c = 0; c < GetParam().columns; ++c) {
            SCOPED_TRACE("row " + std::to_string(k + 1) + " column " + std::to_string(c));
            MainMenuButtonListner* cell = ctx.Find(CellPath(c, k))->GetComponent<MainMenuButtonListner>();
            const bool filled = static_cast<size_t>(c) < length;
            EXPECT_EQ(cell->gameObject()->activeSelf(), filled);
            if (filled) {
                // The last entry's marker waits while the new marker wears the corner.
                EXPECT_EQ(cell->comingSoonObj->activeSelf(),
                          static_cast<size_t>(c) + 1 == length && !cell->newIndicator->activeSelf());
            }
        }
    }
}

// Covers a row with no entries, a grid with none at all, and a longest row that comes last, which
// would fail if the first row alone set the columns.
INSTANTIATE_TEST_SUITE_P(Rows, GridShapeTest,
                         ::testing::Values(RowsCase{"FiveThreeNone", {5, 3, 0}, 5},
                                           RowsCase{"AllEmpty", {0, 0, 0}, 0},
                                           RowsCase{"LongestLast", {1, 0, 4}, 4}),
                         [](const auto& param) { return std::string(param.param.name); });

// One badge a cell: a row's last cell, never opened, wears the new marker; the coming-soon marker takes the
// corner once it is opened.
TEST_F(MenusTest, ARowsLastCellWearsTheNewMarkerBeforeTheComingSoonMarker) {
    LoadMain(ctx);
    MainMenu(ctx)->row1.resize(1);  // ABC, open and never played, ends the row
    ctx.Frames();
    MainMenuButtonListner* cell = ctx.Find(CellPath(0, 0))->GetComponent<MainMenuButtonListner>();
    EXPECT_TRUE(cell->newIndicator->activeSelf());
    EXPECT_FALSE(cell->comingSoonObj->activeSelf());
    cell->SetThisActivityAsOpened();
    EXPECT_FALSE(cell->newIndicator->activeSelf());
    EXPECT_TRUE(cell->comingSoonObj->activeSelf());
}

TEST_F(MenusTest, APressRunsTheEntryThenTakesOffTheNewMarkerAndALockedCellOpensTheUnlockPopup) {
    ProbeActivity("Activities/Missing_letters");
    StartMain(ctx);
    const std::string missingLetter = CellPath(4, 0);  // open, never played
    const std::string traceShapes = CellPath(3, 0);    // locked
    auto* cell = ctx.Find(missingLetter)->GetComponent<MainMenuButtonListner>();
    ASSERT_EQ(cell->title->text(), "Missing Letter");
    ASSERT_TRUE(cell->newIndicator->activeSelf());
    // The counter is compared with its value before the press, so the test does not depend on
    // where it starts.
    const int starts = ctx.prefs().activityStartVal;

    ctx.Click(missingLetter);
    EXPECT_EQ(ctx.CountRoots("Probe(Clone)"), 1);
    EXPECT_EQ(ctx.prefs().activityStartVal, starts + 1);
    EXPECT_TRUE((*ctx.prefs().activityOpened)[4]);
    EXPECT_FALSE(cell->newIndicator->activeSelf());

    // The lock overlay lies in front: the press reaches it, not the cell's own button.
    ctx.Click(traceShapes);
    EXPECT_EQ(ctx.CountRoots("Popup-UnlockActivity(Clone)"), 1);
    // A press on a locked cell must leave no trace in the record: neither the opened flag nor the
    // start counter may move.
    EXPECT_FALSE((*ctx.prefs().activityOpened)[3]);
    EXPECT_EQ(ctx.prefs().activityStartVal, starts + 1);

    // Away to a sub-menu and back: the marker stays off, the sub-menu's own cell lost its marker too.
    Destroy(ctx.Find("Popup-UnlockActivity(Clone)"));
    // Lets the destroyed popup go before the next click, which it could otherwise take.
    ctx.Frames();
    ctx.Click(CellPath(0, 0));
    ASSERT_TRUE(ctx.Shown("SubMenu"));
    EXPECT_FALSE(ctx.Shown("MainMenu"));
    ctx.Click("SubMenu/TopBar/Back");
    ASSERT_TRUE(ctx.Shown("MainMenu"));
    // The same cell pointer as before the trip: the menu was hidden and shown again, not rebuilt.
    EXPECT_FALSE(cell->newIndicator->activeSelf());
    EXPECT_FALSE(ctx.Find(CellPath(0, 0) + "/New")->activeSelf());
    // The opened flag of the sub-menu's cell was set after the save on the way in; back saved it.
    EXPECT_TRUE((*ctx.SavedRecord().activityOpened)[0]);
}

TEST_F(MenusTest, ACellTheRecordKnowsNothingOfIsShownOpenAndItsPressStillRuns) {
    LoadMain(ctx);
    // Set before the first frame, so the cell is built with a number that lies outside the
    // record's lists.
    MainMenu(ctx)->row1[0].activityNumber = 99;  // ABC, which opens its sub-menu
    ctx.Frames();
    auto* cell = ctx.Find(CellPath(0, 0))->GetComponent<MainMenuButtonListner>();
    EXPECT_FALSE(cell->lockObj->activeSelf());
    EXPECT_FALSE(cell->newIndicator->activeSelf());
    // A copy and not a reference, or the comparison at the end would set the list against itself.
    const std::vector<bool> opened = *ctx.prefs().activityOpened;
    ctx.Click(CellPath(0, 0));
    ctx.Expect("SubMenu", Active);
    // The press may neither change a flag nor lengthen the list to make room for entry 99.
    EXPECT_EQ(*ctx.prefs().activityOpened, opened);
}

TEST_F(MenusTest, ACellWhoseNumberTheRecordCannotAnswerForIsShownOpenWithoutMarkers) {
    StartMain(ctx);
    auto* cell = ctx.Find(CellPath(3, 0))->GetComponent<MainMenuButtonListner>();  // locked at first
    struct Case {
        const char* what;
        int number;
        std::function<void(Prefs&)> change;
    };
    const Case cases[] = {
        {"a negative number", -1, [](Prefs&) {}},
        {"opened flags shorter than the number", 4, [](Prefs& p) { p.activityOpened->resize(2); }},
        {"no unlock flags", 3, [](Prefs& p) { p.unlockedActivity.reset(); }},
        {"no opened flags", 4, [](Prefs& p) { p.activityOpened.reset(); }},
    };
    const Prefs kept = ctx.prefs();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ctx.prefs() = kept;
        c.change(ctx.prefs());
        cell->lockObj->SetActive(true);
        cell->newIndicator->SetActive(true);
        cell->activityNumber = c.number;
        cell->RefreshButtonState();
        EXPECT_FALSE(cell->lockObj->activeSelf());
        EXPECT_FALSE(cell->newIndicator->activeSelf());
    }
    ctx.prefs() = kept;
    cell->activityNumber = 3;
    cell->RefreshButtonState();
    EXPECT_TRUE(cell->lockObj->activeSelf());
}

// Save files of children who played before the catalogue grew: `older_catalogue` when the app had 21
// activities, 3 sticker kinds and 2 planes; `todays_catalogue` when it had 25 activities and 5 sticker kinds,
// with the tick keys its sub-menus gave.
struct ReturningCase {
    const char* fixture;
    bool hasTickKeys;
};

class ReturningChild : public ::testing::TestWithParam<ReturningCase> {};

TEST_P(ReturningChild, KeepsEveryStickerUnlockAndTickAndFindsTheNewFreeActivitiesOpen) {
    AppContext ctx(MenusOptions());
    const LoadResult older = PlaceOlderChildsFile(ctx, GetParam().fixture);
    ASSERT_TRUE(older) << older.error;
    const Json cat = Catalogue();
    std::vector<std::string> ticks;
    if (GetParam().hasTickKeys) {
        ticks = Json::parse(std::ifstream(std::string(TAMSOLO_FIXTURE_DIR "/") + GetParam().fixture +
                                          "/tick_keys.json"))
                    .get<std::vector<std::string>>();
        for (const std::string& key : ticks)
            KeyValueStore::SetInt(key, 1);
    }
    ctx.BootToMain();

    const Prefs& now = ctx.prefs();
    const size_t count = cat["activityCount"];
    ASSERT_GT(count, older.prefs->unlockedActivity->size());
    for (size_t n = 0; n < count; ++n) {
        SCOPED_TRACE("activity " + std::to_string(n));
        const bool had = n < older.prefs->unlockedActivity->size();
        EXPECT_EQ((*now.unlockedActivity)[n],
                  had ? (*older.prefs->unlockedActivity)[n] : cat["unlockedActivity"][n].get<bool>());
        EXPECT_EQ((*now.activityOpened)[n], had && (*older.prefs->activityOpened)[n]);
    }
    std::vector<int32_t> stickers = *older.prefs->rewardVal;
    stickers.resize(cat["stickers"].size(), 0);
    EXPECT_EQ(now.rewardVal, stickers);
    std::vector<bool> bought = *older.prefs->productBought;
    bought.resize(now.productBought->size(), false);
    EXPECT_EQ(now.productBought, bought);
    EXPECT_EQ(now.goldCoins, 57);
    EXPECT_EQ(now.playerName, "Mia");
    EXPECT_FALSE(now.gameMusic);
    EXPECT_EQ(ctx.SavedRecord(), now);  // the fitted record is written at once

    // A free activity added since shows open in the menu, in whichever row it stands.
    for (size_t row = 0; row < cat["mainMenu"]["rows"].size(); ++row) {
        const Json& cells = cat["mainMenu"]["rows"][row];
        for (size_t column = 0; column < cells.size(); ++column) {
            const size_t n = cells[column]["activityNumber"];
            if (n < older.prefs->unlockedActivity->size() || !cells[column]["unlocked"].get<bool>()) continue;
            SCOPED_TRACE(cells[column]["id"].get<std::string>());
            auto* cell = ctx.Find(CellPath(static_cast<int>(column), static_cast<int>(row)))
                             ->GetComponent<MainMenuButtonListner>();
            EXPECT_FALSE(cell->lockObj->activeSelf());
        }
    }

    // Every tick still names a button of the grown catalogue (a tick is kept by sub-menu title and caption).
    std::set<std::string> named;
    for (const auto& [path, sub] : cat["subMenus"].items())
        for (const auto& title : sub["btnTitle"])
            named.insert(sub["mainTitle"].get<std::string>() + "_" + title.get<std::string>());
    for (const std::string& key : ticks) {
        EXPECT_EQ(KeyValueStore::GetInt(key, 0), 1) << key;
        EXPECT_TRUE(named.count(key)) << key << " names no sub-menu button any more";
    }

    // A sticker of a kind the older app did not have is granted like any other.
    if (older.prefs->rewardVal->size() >= stickers.size()) return;
    for (int tries = 0; tries < 60; ++tries) {
        const std::vector<int32_t> before = *now.rewardVal;
        GameObject* popup = Toolbox::GameManager()->Instantiate_Reward();
        ctx.Frames();
        const auto kind = static_cast<size_t>(popup->GetComponent<RewardListner>()->typeVal);
        EXPECT_EQ((*now.rewardVal)[kind], before[kind] + 1);
        Destroy(popup);
        ctx.Frames();
        if (kind >= older.prefs->rewardVal->size()) return;
    }
    ADD_FAILURE() << "no sticker of the new kinds was drawn in 60 rewards";
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ReturningChild,
                         ::testing::Values(ReturningCase{"older_catalogue", false},
                                           ReturningCase{"todays_catalogue", true}),
                         [](const auto& param) { return std::string(param.param.fixture); });

TEST_F(MenusTest, TheKidsWorldEntryLoadsItsSceneBehindTheLoadingScreen) {
    StartMain(ctx);
    const auto& top = MainMenu(ctx)->Cells(0);
    // The last entry is found through the catalogue's row length and not the end of the cells,
    // because padding cells may follow it. The title check below confirms it is the right one.
    MainMenuButtonListner* kidsWorld = top[Catalogue()["mainMenu"]["rows"][0].size() - 1];
    ASSERT_EQ(kidsWorld->title->text(), "Kids World");
    // Stands in for the scene itself, whose content is not the menu's.
    Resources::Add<Template>("Scenes/KidsWorld", Template::FromObject(std::make_unique<GameObject>("World")));
    // Presses the button object directly and not a point on the screen, so the cell need not be
    // scrolled into view.
    ctx.InFrame([&] { kidsWorld->button->Press(); });
    EXPECT_TRUE(ctx.Find("App/Loading")->activeSelf());
    ctx.WaitSeconds(0.5f);
    EXPECT_NE(ctx.Find("World"), nullptr);
    // The new scene replaces the main one and is not added beside it.
    EXPECT_EQ(ctx.Find("MainMenu"), nullptr);
}

TEST_F(MenusTest, TheMusicButtonMutesAndResumesTheRunningMusicAndSavesTheSwitch) {
    StartMain(ctx);
    AudioSource* music = ctx.sound()->bgMusicSource.get();
    ASSERT_TRUE(music->isPlaying());
    ctx.Click("MainMenu/TopBar/Music");
    ctx.Expect("MainMenu/TopBar/Music/Off", Active);
    EXPECT_TRUE(music->mute());
    // Muted but still running, which is what lets the music go on from its place later.
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(ctx.SavedRecord().gameMusic);

    // Lets the position move on from the start, so that a restart would show as a smaller time
    // after the second press.
    ctx.WaitSeconds(0.5f);
    const float at = music->time();
    ctx.Click("MainMenu/TopBar/Music");
    EXPECT_FALSE(ctx.Shown("MainMenu/TopBar/Music/Off"));
    EXPECT_FALSE(music->mute());
    EXPECT_GE(music->time(), at);  // continued, not restarted
    EXPECT_TRUE(ctx.SavedRecord().gameMusic);
}

TEST_F(MenusTest, TheBackKeyOpensTheQuitDialogButLeavingASubMenuWithItDoesNot) {
    StartMain(ctx);
    ctx.Click(CellPath(0, 0));
    ASSERT_TRUE(ctx.Shown("SubMenu"));
    // One press must do one thing: it closes the sub-menu and must not also reach the main menu's
    // quit dialog. The second press, with the main menu in front, opens it.
    ctx.Key("Escape");
    ctx.Expect("MainMenu", Active);
    EXPECT_FALSE(ctx.Shown("SubMenu"));
    EXPECT_EQ(ctx.CountRoots("QuitMenu(Clone)"), 0);

    ctx.Key("Escape");
    EXPECT_EQ(ctx.CountRoots("QuitMenu(Clone)"), 1);
}

// A top-bar button and the address it should open once the gate is passed.
struct LinkCase {
    const char* button;
    std::string link;
    const char* event;  ///< the design event sent at the press, or nullptr
};

class GrownUpLinkTest : public MenusTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(GrownUpLinkTest, ALinkOpensOnlyOnceTheParentalGateIsPassed) {
    StartMain(ctx);
    // Emptied after the start, so that an event found below belongs to this press.
    ctx.log().Clear();
    ctx.Click(std::string("MainMenu/TopBar/") + GetParam().button);
    if (GetParam().event) {
        EXPECT_TRUE(ctx.log().Contains(std::string("AnalyticEvent_Design = (") + GetParam().event + ")"));
    }
    ASSERT_EQ(ctx.CountRoots("ParentCheck(Clone)"), 1);
    // Asking to rate is not enough; the flag may be set only after the gate.
    EXPECT_FALSE(ctx.prefs().appRated);

    PassGate(ctx);
    EXPECT_EQ(ctx.CountRoots("ParentCheck(Clone)"), 0);
    EXPECT_EQ(ctx.Opened(1), std::vector<std::string>{GetParam().link});
    // Passing the gate for any of the other links must leave the rated flag off.
    EXPECT_EQ(ctx.prefs().appRated, std::string(GetParam().button) == "Rate");
}

// No browser on the device: the opener fails (or cannot be started at all) and the grown-up is told.
class LinkFailureTest : public MenusTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LinkFailureTest, ALinkThatCannotBeOpenedSaysSoAfterTheGate) {
    const auto opener = ctx.dir() / "failing-opener.sh";
    // The stream is a temporary that closes at the end of the statement, so the script is complete
    // on disk before anything runs it.
    std::ofstream(opener) << "#!/bin/sh\nexit 3\n";
    // The script needs the execute permission; without it this case would test an opener that
    // cannot start, which is the other case.
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    const std::string which = GetParam();
    Application::SetOpener(which == "fails" ? opener.string() : (ctx.dir() / "no-such-opener").string());
    StartMain(ctx);
    ctx.Click("MainMenu/TopBar/Social");
    EXPECT_EQ(ctx.CountRoots("Popup-Msg(Clone)"), 0);  // nothing before the gate
    PassGate(ctx);
    // The opener is a process of its own and takes real time, so the limit is on the steady clock
    // and not on game time. Each round runs a frame to let the app notice the failure, then sleeps
    // 10 milliseconds; after ten seconds the loop gives up and the count below fails.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (ctx.CountRoots("Popup-Msg(Clone)") == 0 && std::chrono::steady_clock::now() < giveUp) {
        ctx.Frames();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(ctx.CountRoots("Popup-Msg(Clone)"), 1);
    EXPECT_EQ(ctx.Find("Popup-Msg(Clone)/Panel/Message")->GetComponent<Text>()->text(),
              GameManager::LinkFailedMessage);
    ctx.Click("Popup-Msg(Clone)/Panel/Close");
    EXPECT_EQ(ctx.CountRoots("Popup-Msg(Clone)"), 0);
}

INSTANTIATE_TEST_SUITE_P(Openers, LinkFailureTest, ::testing::Values("fails", "missing"));

// The last two cases have no event, so the log check is skipped for them and the gate and the link
// are still tested.
INSTANTIATE_TEST_SUITE_P(
    Links, GrownUpLinkTest,
    ::testing::Values(LinkCase{"Rate", Constants::appLink, "MainMenu_Rate_Pressed"},
                      LinkCase{"Social", Constants::fb, "FB_Pressed"},
                      LinkCase{"MoreApps1", "https://tamsolo.example/store/tamsolo-colours", nullptr},
                      LinkCase{"MoreApps2", "https://tamsolo.example/store/tamsolo-numbers", nullptr}),
    [](const auto& param) { return std::string(param.param.button); });

// Tries the nearest values on either side of the valid 0 and 1. Neither may open the gate, the
// first thing a valid link press would show.
TEST_F(MenusTest, ACrossPromotionIndexOtherThanZeroOrOneDoesNothing) {
    StartMain(ctx);
    MainMenu(ctx)->OnPress_CP(2);
    MainMenu(ctx)->OnPress_CP(-1);
    ctx.Frames();
    EXPECT_EQ(ctx.CountRoots("ParentCheck(Clone)"), 0);
}

}  // namespace
}  // namespace tamsolo::test

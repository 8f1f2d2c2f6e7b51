/*
 * Plays the kids world from its map through the levels to the complete and fail screens, and
 * checks the pieces on the way: pick-ups, the items-left display, steering, locks, paging and
 * delayed calls. A level starts from its map button, which the stored progress locks or opens, so
 * progress has to be written before the map is opened. Pick-ups are handed straight to
 * VehicleTriggerHandler instead of flying the plane into things; they raise the score of the
 * current LevelHandler, which completes the level at its required score. Menus follow after a
 * delay, so tests check on both sides of it or wait just past it.
 */
#include <vector>

#include "core/call_after_time.h"
#include "core/collectable_handler.h"
#include "core/level_handler.h"
#include "core/level_menus.h"
#include "core/level_select.h"
#include "kids_world_steps.h"
#include "platform/engine/resources.h"
#include "platform/engine/template.h"
#include "platform/engine/time.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/key_value_store.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "world/vehicle_spawner.h"

namespace tamsolo::test {
namespace {

// Helpers for tests on level 1. They look objects up afresh on each call, because picked items are
// destroyed while a test runs. The level has to be spawned first: level() and coin() use what they
// find without a null check.
class LevelTest : public KidsWorldTest {
protected:
    LevelHandler* level() { return ctx.Find("Level_1(Clone)")->GetComponent<LevelHandler>(); }
    // Gives null once the item is gone, which the tests use as proof that a picked item was
    // removed.
    CollectableHandler* item(int k) {
        GameObject* o = ctx.Find("Level_1(Clone)/Items/Item" + std::to_string(k));
        return o ? o->GetComponent<CollectableHandler>() : nullptr;
    }
    CollectableHandler* coin(int k) {
        return ctx.Find("Level_1(Clone)/Coins/Coin" + std::to_string(k))->GetComponent<CollectableHandler>();
    }
    /// A pick-up as the vehicle's trigger makes it, inside a frame.
    void PickUp(CollectableHandler* c) {
        GameObject* o = c->gameObject();
        // Runs in the physics phase, where a real trigger would fire, so the rest of the frame
        // sees the pick-up in its usual order. The handler can be a temporary because the touched
        // object is passed in.
        ctx.InFrame([o] { VehicleTriggerHandler().HandleEnter(o); }, FramePhase::Physics);
    }
};

TEST_F(LevelTest, TheLevelButtonSpawnsTheLevelShowsAndSpeaksItsObjectiveAndClosesTheSelectScreen) {
    StartLevel(ctx, 1);
    ASSERT_NE(ctx.Find("Level_1(Clone)"), nullptr);
    // Find also returns inactive objects, so null means that the screen is gone and not merely
    // hidden.
    EXPECT_EQ(ctx.Find("LevelSelect"), nullptr);
    EXPECT_FALSE(GameplayScript::isPaused);
    EXPECT_EQ(ctx.Find("HUD/Objective")->GetComponent<Text>()->text(), "Pop all the balloons!");
    EXPECT_TRUE(ctx.Heard("Audio/Voice/KidsWorld/pop_all_the_balloons"));
    // The started level has to be registered as the current one, since pick-ups are counted on it.
    EXPECT_EQ(Toolbox::GameplayScript()->curLevelHandler.get(), level());
    // The countdown: the plane flies 5 seconds later.
    ctx.Expect("HUD/Countdown", Active);
    EXPECT_FALSE(HUDEventListner::runCar);
    ctx.WaitSeconds(5.1f);
    EXPECT_TRUE(HUDEventListner::runCar);
    ctx.Expect("HUD/Controls", Active);
}

// Traces a level that needs 3 items: scores 1 and 2 keep the plane flying, and the third pick-up
// stops it, hides the HUD and stores the progress at once. Only the menu is delayed.
TEST_F(LevelTest, TheRequiredPickUpCompletesTheLevelOnceAndTheMenuFollowsTwoSecondsLater) {
    StartLevel(ctx, 1);
    // Set below the number of items, so that one is left over for the pick-up after completion.
    level()->requiredScoreToComlete = 3;
    // Set by hand to skip the countdown; it has to be true for its fall to false on completion to
    // mean anything.
    HUDEventListner::runCar = true;
    PickUp(item(0));
    PickUp(item(1));
    EXPECT_EQ(level()->score, 2);
    EXPECT_TRUE(HUDEventListner::runCar);
    PickUp(item(2));
    EXPECT_EQ(level()->score, 3);
    EXPECT_FALSE(HUDEventListner::runCar);
    EXPECT_FALSE(ctx.Shown("HUD"));
    // Completing opens the next level and keeps the record.
    EXPECT_EQ(LevelProgress::Completed(), 1);
    EXPECT_EQ(KeyValueStore::GetInt(LevelProgress::Key), 1);
    // With the later 1.1 s this brackets the two-second delay: no menu at 1.0 s, one at 2.1 s.
    ctx.WaitSeconds(1.0f);
    EXPECT_EQ(ctx.CountRoots("LevelComplete(Clone)"), 0);
    // A fourth pick-up before the menu (the level has more items than it needs) completes nothing more.
    ASSERT_GT(level()->items.size(), 3u);
    PickUp(item(3));
    // The score still rises to 4, so completion must not simply repeat whenever the score is at or
    // above the required 3.
    EXPECT_EQ(level()->score, 4);
    ctx.WaitSeconds(1.1f);
    EXPECT_EQ(ctx.CountRoots("LevelComplete(Clone)"), 1);
    // A second completion from the fourth pick-up would have brought its own menu by now, so the
    // count must still be 1.
    ctx.WaitSeconds(2.0f);
    EXPECT_EQ(ctx.CountRoots("LevelComplete(Clone)"), 1);
    EXPECT_TRUE(ctx.Heard("Audio/Voice/KidsWorld/well_done_you_did_it"));
}

TEST_F(LevelTest, APickUpSoundsSparklesRisesShrinksAndIsGoneAfterASecond) {
    StartLevel(ctx, 1);
    CollectableHandler* c = item(0);
    // Copied before the pick-up, because the item starts to move away and both the sparkle and the
    // rise are measured from here.
    const glm::vec3 at = c->transform()->position();
    // Emptied so that the sounds found below can only come from the pick-up, not from the level's
    // start.
    ctx.audio().ClearPlayLog();
    PickUp(c);
    EXPECT_TRUE(ctx.Heard("Audio/Sfx/collectable"));
    EXPECT_TRUE(ctx.Heard("Audio/Sfx/pick"));
    ASSERT_EQ(ctx.CountRoots("Sparkle(Clone)"), 1);
    EXPECT_EQ(ctx.Find("Sparkle(Clone)")->transform()->position(), at);
    // Picked once: touching it again on its way out counts nothing.
    PickUp(c);
    EXPECT_EQ(level()->score, 1);
    ctx.WaitSeconds(0.5f);
    EXPECT_GT(c->transform()->position().y, at.y + 10);
    EXPECT_LT(c->transform()->localScale().x, 1.0f);
    // 0.5 s and 0.6 s make 1.1 s, just past the one second the exit takes.
    ctx.WaitSeconds(0.6f);
    EXPECT_EQ(item(0), nullptr);
}

// Coins go to the player's record and not to the level: the balance rises from 7 to 8, the score
// stays 0 and no sparkle appears. A coin counted as an item would let a level complete with
// balloons left.
TEST_F(LevelTest, ACoinAddsExactlyOneCoinAndLeavesTheScore) {
    StartLevel(ctx, 1);
    ctx.prefs().GoldCoins() = 7;
    PickUp(coin(0));
    EXPECT_EQ(ctx.prefs().GoldCoins(), 8);
    EXPECT_EQ(level()->score, 0);
    EXPECT_TRUE(ctx.Heard("Audio/Sfx/ding"));
    EXPECT_EQ(ctx.CountRoots("Sparkle(Clone)"), 0);
}

TEST_F(LevelTest, TheVehicleTriggerPicksUpOnlyWhatIsTaggedCollectable) {
    StartLevel(ctx, 1);
    GameObject* cloud = ctx.Find("Level_1(Clone)/Sky/Cloud0");
    VehicleTriggerHandler().HandleEnter(cloud);
    VehicleTriggerHandler().HandleEnter(nullptr);
    // The same item counts in other tests with its tag in place, so the tag alone makes the
    // difference here.
    item(0)->gameObject()->tag = "Untagged";
    VehicleTriggerHandler().HandleEnter(item(0)->gameObject());
    EXPECT_EQ(level()->score, 0);
    EXPECT_FALSE(item(0)->startAnim);
}

TEST_F(LevelTest, CompletingAllItemsOfTheRealLevelSavesTheCoinsPickedUp) {
    StartLevel(ctx, 1);
    const int coins = ctx.prefs().GoldCoins();
    PickUp(coin(0));
    PickUp(coin(1));
    const size_t items = level()->items.size();
    for (size_t k = 0; k < items; ++k)
        PickUp(item(static_cast<int>(k)));
    EXPECT_EQ(level()->score, static_cast<int>(items));
    // Checked before any wait, so the save has to happen with the last pick-up. A player who quits
    // before the menu shows still keeps the two coins.
    EXPECT_EQ(ctx.SavedRecord().GoldCoins(), coins + 2);
    ctx.WaitSeconds(2.1f);
    ASSERT_EQ(ctx.CountRoots("LevelComplete(Clone)"), 1);
    // The level-complete button goes back to the levels, the next one open.
    ctx.Click("LevelComplete(Clone)/Panel/Next");
    ctx.WaitSeconds(2.5f);
    ASSERT_NE(ctx.Find("LevelSelect"), nullptr);
    EXPECT_FALSE(ctx.Shown("LevelSelect/Weeks/Week1/Level2/Lock"));
    // One completed level opens exactly one more: level 2 loses its lock and level 3 keeps it.
    ctx.Expect("LevelSelect/Weeks/Week1/Level3/Lock", Active);
}

// Follows the display from hidden, through one picture for each item still to take, to 0 with no
// picture. The count falls at the pick-up itself and does not wait for the item to finish its
// exit.
TEST_F(LevelTest, TheCountShowsThePictureOfAnItemLeftAndHowManyAsTheyArePickedUp) {
    OpenKidsWorld(ctx);
    EXPECT_FALSE(ctx.Shown("HUD/ItemsLeft"));
    ctx.Click("LevelSelect/Weeks/Week1/Level1");
    ctx.Frames();
    ctx.Expect("HUD/ItemsLeft", Active);
    auto* count = ctx.Find("HUD/ItemsLeft/Count")->GetComponent<Text>();
    auto* picture = ctx.Find("HUD/ItemsLeft/Picture")->GetComponent<Image>();
    const int items = static_cast<int>(level()->items.size());
    ASSERT_GE(items, 2);
    // The balloon as it flies, tint and all.
    auto shows = [&](int k) {
        const SpriteRenderer* r = item(k)->image.get();
        return picture->sprite() == r->sprite() && picture->color() == r->color();
    };
    EXPECT_EQ(count->text(), std::to_string(items));
    EXPECT_TRUE(shows(0));
    PickUp(item(0));
    EXPECT_EQ(count->text(), std::to_string(items - 1));
    // Item 0 is still in the scene on its way out, yet the picture has to move on to item 1
    // already.
    EXPECT_TRUE(shows(1));
    for (int k = 1; k < items; ++k)
        PickUp(item(k));
    EXPECT_EQ(count->text(), "0");
    EXPECT_EQ(picture->sprite(), nullptr);
}

TEST_F(LevelTest, ADriftThatWouldEndUnderTheHudKeepsTheItemWhereItWasPlaced) {
    OpenKidsWorld(ctx);
    auto* hud = ctx.Find("HUD")->GetComponent<HUDEventListner>();
    // A copy of the real list, put back later for the second half of the test.
    const auto kept = hud->keepClear;
    // One part kept clear spread far past the screen: no drift can end anywhere.
    auto* wide = dynamic_cast<RectTransform*>(ctx.Find("HUD/Controls")->transform());
    wide->SetSizeDelta({1e6f, 1e6f});
    hud->keepClear = {Ref<RectTransform>(wide)};
    // Spawns a fresh level 2, gives it a frame to choose its drift targets and notes for each
    // NORMAL item whether the target differs from where it stands. The level is then destroyed, so
    // that the two runs do not share objects.
    auto drifts = [&] {
        GameObject* o = Instantiate(Resources::Load<Template>("KidsWorld/Level_2"));
        ctx.Frames();
        std::vector<bool> moved;
        for (auto* c : o->GetComponentsInChildren<CollectableHandler>())
            if (c->type == CollectableHandler::Type::NORMAL)
                moved.push_back(c->randomPoint != c->transform()->position());
        Destroy(o);
        ctx.Frames();
        return moved;
    };
    const std::vector<bool> held = drifts();
    // An empty list would equal the expected list of the same size and pass without checking a
    // single item.
    ASSERT_FALSE(held.empty());
    EXPECT_EQ(held, std::vector<bool>(held.size(), false));
    // With only the real parts kept clear, they drift.
    wide->SetSizeDelta({0, 0});
    hud->keepClear = kept;
    const std::vector<bool> free = drifts();
    EXPECT_EQ(free, std::vector<bool>(free.size(), true));
}

TEST_F(LevelTest, TheSteeringButtonsAreTheirOwnPicturesNotBackAndNextAndHoldingOneTurns) {
    StartLevel(ctx, 1);
    // The controls show only after the five-second countdown, and the buttons must be active to be
    // touched.
    ctx.WaitSeconds(5.1f);
    const auto back = Resources::Load<Sprite>("UI/back");
    const auto next = Resources::Load<Sprite>("UI/next");
    struct Case {
        const char* path;
        int steer;
    };
    std::vector<std::shared_ptr<Sprite>> pictures;
    for (const Case& c : {Case{"HUD/Controls/Left", -1}, Case{"HUD/Controls/Right", 1}}) {
        GameObject* o = ctx.Find(c.path);
        ASSERT_TRUE(o && o->activeInHierarchy()) << c.path;
        const auto& picture = o->GetComponent<Image>()->sprite();
        ASSERT_TRUE(picture) << c.path;
        EXPECT_NE(picture, back) << c.path;
        EXPECT_NE(picture, next) << c.path;
        pictures.push_back(picture);
        // Held, it turns; let go, it flies straight.
        // Design points count from the top left; the default screen is the 1920x1080 design.
        const glm::vec2 centre = dynamic_cast<RectTransform*>(o->transform())->WorldRect().center();
        // The rectangle's y counts from the bottom, so it is turned over: a centre 150 above the
        // bottom edge becomes 1080 - 150 = 930 from the top.
        const glm::vec2 at{centre.x, 1080 - centre.y};
        ctx.TouchDown(at);
        // The touch is only queued until a frame runs; steerCar read before it would still hold
        // the old value. The same goes for letting go.
        ctx.Frames();
        EXPECT_EQ(HUDEventListner::steerCar, c.steer) << c.path;
        ctx.TouchUp(at);
        ctx.Frames();
        EXPECT_EQ(HUDEventListner::steerCar, 0) << c.path;
    }
    EXPECT_NE(pictures[0], pictures[1]);
}

// What one level type should do with three items. An item just picked still counts as shown,
// because it stays active during its exit: after item 0 is taken in the one-by-one case, 0 and 1
// show and 2 does not.
struct TypeCase {
    const char* name;
    LevelHandler::Type type;
    std::vector<bool> startShown;  // after the first run
    int firstPick;                 // the item flown into first
    int scoreAfter;                // and the score then
    std::vector<bool> afterShown;
};

class LevelTypeTest : public KidsWorldTest, public ::testing::WithParamInterface<TypeCase> {};

// Each level type on three items: which show, which a pick-up counts, and that taking them in the order
// the type asks for completes the level.
TEST_P(LevelTypeTest, EachLevelTypeShowsCountsAndCompletesItsOwnWay) {
    const TypeCase& c = GetParam();
    OpenKidsWorld(ctx);
    auto tmpl = Resources::Load<Template>("KidsWorld/Level_1");
    ASSERT_TRUE(tmpl);
    GameObject* o = Instantiate(tmpl);
    auto* lv = o->GetComponent<LevelHandler>();
    lv->type = c.type;
    lv->requiredScoreToComlete = 3;
    // Type, required score and the shortened list are set before the first frame, because that
    // frame applies the type and decides which items show.
    lv->items.resize(3);
    ctx.Frames();
    // No map button started this level, so the test registers it itself; otherwise the runner
    // would not know which level the pick-ups belong to.
    Toolbox::GameplayScript()->curLevelHandler = Ref<Component>(lv);
    auto shown = [&] {
        std::vector<bool> s;
        // An entry may already be empty when its item has been destroyed; it then counts as not
        // shown.
        for (auto& i : lv->items)
            s.push_back(i && i->activeSelf());
        return s;
    };
    auto pickUp = [&](int k) {
        GameObject* item = lv->items[static_cast<size_t>(k)].get();
        ctx.InFrame([item] { VehicleTriggerHandler().HandleEnter(item); }, FramePhase::Physics);
    };
    EXPECT_EQ(shown(), c.startShown);
    pickUp(c.firstPick);
    EXPECT_EQ(lv->score, c.scoreAfter);
    EXPECT_EQ(shown(), c.afterShown);
    // Takes what is left in ascending order and skips items already on their way out. After first
    // picking 2, the any-order case takes 0 and 1. In the matching case item 1 was refused while 0
    // was asked for, so its startAnim is still false and the loop takes 0, 1 and 2. Each case ends
    // at score 3.
    for (int k = 0; k < 3; ++k) {
        if (lv->items[static_cast<size_t>(k)] &&
            !lv->items[static_cast<size_t>(k)]->GetComponent<CollectableHandler>()->startAnim)
            pickUp(k);
    }
    EXPECT_EQ(lv->score, 3);
    ctx.WaitSeconds(2.1f);
    EXPECT_EQ(ctx.CountRoots("LevelComplete(Clone)"), 1);
}

INSTANTIATE_TEST_SUITE_P(Types, LevelTypeTest,
                         ::testing::Values(TypeCase{"CollectAllInAnyOrder",
                                                    LevelHandler::Type::COLLECTALLITEMS,
                                                    {true, true, true},
                                                    2,
                                                    1,
                                                    {true, true, true}},
                                           TypeCase{"OneByOneShowsTheNextOnceOneIsIn",
                                                    LevelHandler::Type::COLLECTONEBYONE,
                                                    {true, false, false},
                                                    0,
                                                    1,
                                                    {true, true, false}},
                                           TypeCase{"MatchTakesOnlyTheOneAskedFor",
                                                    LevelHandler::Type::MATCHONEBYONE,
                                                    {true, true, true},
                                                    1,
                                                    0,
                                                    {true, true, true}}),
                         [](const auto& p) { return std::string(p.param.name); });

// Weeks count from 0 here while the scene's objects count from 1, so curWeek 0 shows Week1.
// startWeek is also the number of Forward clicks that lead to the starting page.
struct PagerCase {
    const char* name;
    int startWeek;
    const char* press;  // "back", "forward" or "escape"
    int endWeek;
};

class PagerTest : public KidsWorldTest, public ::testing::WithParamInterface<PagerCase> {};

TEST_P(PagerTest, TheWeekPagerStaysWithinItsPages) {
    const PagerCase& c = GetParam();
    OpenKidsWorld(ctx);
    for (int w = 0; w < c.startWeek; ++w)
        ctx.Click("LevelSelect/Forward");
    // Made a std::string so that the comparisons below look at the text and not at the pointers.
    const std::string press = c.press;
    if (press == "escape") {
        ctx.Key("Escape");
    } else {
        ctx.Click(press == "back" ? "LevelSelect/Back" : "LevelSelect/Forward");
    }
    auto* pager = ctx.Find("LevelSelect")->GetComponent<LevelSelectionMenuEventListner>();
    EXPECT_EQ(pager->curWeek, c.endWeek);
    EXPECT_EQ(ctx.Shown("LevelSelect/Weeks/Week1"), c.endWeek == 0);
    EXPECT_EQ(ctx.Shown("LevelSelect/Weeks/Week2"), c.endWeek == 1);
}

// There are two pages: Back on 0 and Forward on 1 must stay put instead of wrapping round. The
// back key acts like the Back button and turns page 1 to page 0.
INSTANTIATE_TEST_SUITE_P(Pages, PagerTest,
                         ::testing::Values(PagerCase{"BackOnTheFirst", 0, "back", 0},
                                           PagerCase{"ForwardOnTheFirst", 0, "forward", 1},
                                           PagerCase{"ForwardOnTheLast", 1, "forward", 1},
                                           PagerCase{"BackOnTheLast", 1, "back", 0},
                                           PagerCase{"BackKeyOnTheLast", 1, "escape", 0}),
                         [](const auto& p) { return std::string(p.param.name); });

struct LockCase {
    const char* name;
    int completed;             // stored before the screen opens
    std::vector<bool> locked;  // levels 1..12
};

class LockTest : public KidsWorldTest, public ::testing::WithParamInterface<LockCase> {};

// Level n is open when n is at most the completed count plus one. With 1 completed, levels 1 and 2
// are open; with 6, levels 1 to 7, so the first level of the second page opens too; with 12 there
// is nothing left to lock.
TEST_P(LockTest, LevelsOpenOneAfterAnotherAsTheyAreCompleted) {
    const LockCase& c = GetParam();
    if (c.completed >= 0) KeyValueStore::SetInt(LevelProgress::Key, c.completed);
    OpenKidsWorld(ctx);
    for (int n = 1; n <= kLevels; ++n) {
        if (n == kLevelsPerPage + 1)
            ctx.Click("LevelSelect/Forward");  // a page's buttons come to life when shown
        const std::string button = LevelButton(n);
        auto* handler = ctx.Find(button)->GetComponent<LevelSelectionLevelBtnHandler>();
        EXPECT_EQ(handler->isLocked, c.locked[static_cast<size_t>(n - 1)]) << n;
        // The lock picture has to agree with the flag, or a level would look open and refuse to
        // start.
        EXPECT_EQ(ctx.Find(button + "/Lock")->activeSelf(), c.locked[static_cast<size_t>(n - 1)]) << n;
        EXPECT_EQ(handler->levelsEventListner.get(),
                  ctx.Find("LevelSelect")->GetComponent<LevelSelectionMenuEventListner>());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Progress, LockTest,
    ::testing::Values(
        LockCase{
            "NothingDone", -1, {false, true, true, true, true, true, true, true, true, true, true, true}},
        LockCase{"FirstDone", 1, {false, false, true, true, true, true, true, true, true, true, true, true}},
        LockCase{"FirstPageDone",
                 6,
                 {false, false, false, false, false, false, false, true, true, true, true, true}},
        LockCase{"AllDone",
                 12,
                 {false, false, false, false, false, false, false, false, false, false, false, false}},
        LockCase{
            "DamagedValue", -4, {false, true, true, true, true, true, true, true, true, true, true, true}}),
    [](const auto& p) { return std::string(p.param.name); });

// MarkCompleted takes an index from 0, while Completed gives a count: marking index 1 makes it 2.
// Marking index 0 again would give 1, and the higher value has to win.
TEST_F(KidsWorldTest, CompletingAnEarlierLevelAgainKeepsTheProgress) {
    LevelProgress::MarkCompleted(0);
    LevelProgress::MarkCompleted(1);
    LevelProgress::MarkCompleted(0);
    EXPECT_EQ(LevelProgress::Completed(), 2);
}

TEST_F(KidsWorldTest, ALockedLevelSaysSoAndStartsNothing) {
    OpenKidsWorld(ctx);
    ctx.Click("LevelSelect/Weeks/Week1/Level2");  // the lock is on top
    EXPECT_EQ(ctx.Find("Level_2(Clone)"), nullptr);
    ASSERT_EQ(ctx.CountRoots("LevelLocked(Clone)"), 1);
    EXPECT_TRUE(ctx.Heard("Audio/Voice/KidsWorld/finish_the_level_before_to_fly_here"));
    ctx.Click("LevelLocked(Clone)/Panel/Close");
    EXPECT_EQ(ctx.CountRoots("LevelLocked(Clone)"), 0);
    EXPECT_NE(ctx.Find("LevelSelect"), nullptr);
}

TEST_F(KidsWorldTest, HomeSavesTheRecordAndGoesBackToTheMainMenu) {
    OpenKidsWorld(ctx);
    ctx.prefs().GoldCoins() = 12;
    ctx.Click("LevelSelect/Home");
    // The record is read right after the click, so it has to be saved before the scene change and
    // not by it.
    EXPECT_EQ(ctx.SavedRecord().GoldCoins(), 12);
    ctx.WaitSeconds(2.5f);
    EXPECT_EQ(World::Current().activeScene().buildIndex, 1);
}

// One ending of a try: the stored best, the score the runner brings, whether the notice shows and
// which best remains.
struct BestCase {
    const char* name;
    int best;
    int runner;
    bool notice;
    int stored;
};

class LevelFailTest : public KidsWorldTest, public ::testing::WithParamInterface<BestCase> {};

// Only a strictly higher score replaces the best. Against 10, a 12 is stored and noticed, a 3
// changes nothing, and another 10 is no new best.
TEST_P(LevelFailTest, ANewBestScoreIsStoredAndNoticedOnlyWhenItIsHigher) {
    const BestCase& c = GetParam();
    OpenKidsWorld(ctx);
    ctx.prefs().HighScore() = c.best;
    Toolbox::GameplayScript()->highscore = c.runner;
    Toolbox::GameManager()->LevelFailWithDelay();
    EXPECT_FALSE(ctx.Shown("HUD"));
    ctx.WaitSeconds(2.1f);
    ASSERT_EQ(ctx.CountRoots("LevelFail(Clone)"), 1);
    EXPECT_EQ(ctx.Shown("LevelFail(Clone)/Panel/Best"), c.notice);
    EXPECT_EQ(ctx.prefs().HighScore(), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Scores, LevelFailTest,
                         ::testing::Values(BestCase{"Equal", 10, 10, false, 10},
                                           BestCase{"Higher", 10, 12, true, 12},
                                           BestCase{"Lower", 10, 3, false, 10}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(KidsWorldTest, TheFailMenusButtonsWorkOnlyOnceBoundAfterASecondAndRestartReloadsTheKidsWorld) {
    OpenKidsWorld(ctx);
    Toolbox::GameManager()->Instantiate_LevelFailMenu();
    ctx.Frames();
    // The same click is made twice: here it must do nothing, and after the one-second binding it
    // must close the menu and reload the scene.
    ctx.Click("LevelFail(Clone)/Panel/Restart");
    EXPECT_EQ(ctx.CountRoots("LevelFail(Clone)"), 1);  // not bound yet
    ctx.WaitSeconds(1.1f);
    ctx.Click("LevelFail(Clone)/Panel/Restart");
    EXPECT_EQ(ctx.CountRoots("LevelFail(Clone)"), 0);
    ctx.WaitSeconds(2.5f);
    EXPECT_EQ(World::Current().activeScene().buildIndex, 2);
    EXPECT_NE(ctx.Find("LevelSelect"), nullptr);
}

TEST_F(LevelTest, HomeFromALevelsPauseGoesToTheKidsWorldMapWithTimeRunning) {
    StartLevel(ctx, 1);
    ctx.WaitSeconds(5.1f);
    ctx.Click("HUD/GameButtons/Pause");
    ASSERT_EQ(ctx.CountRoots("Pause(Clone)"), 1);
    ctx.Click("Pause(Clone)/Panel/Home/Button");
    EXPECT_EQ(ctx.CountRoots("Pause(Clone)"), 0);
    EXPECT_FALSE(GameplayScript::isPaused);
    // The pause has to be fully undone before the scene changes, because a stopped time scale
    // would carry over into the map.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    ctx.WaitSeconds(2.5f);
    // Home in a level's pause leads to the map, scene 2, while Home on the map itself leads to the
    // main menu, scene 1.
    EXPECT_EQ(World::Current().activeScene().buildIndex, 2);
    EXPECT_NE(ctx.Find("LevelSelect"), nullptr);
    EXPECT_EQ(ctx.Find("Level_1(Clone)"), nullptr);
}

struct DelayCase {
    const char* name;
    CallAfterTime::State state;
    const char* scene;
    const char* errorLine;  // nullptr: none
};

class CallAfterTimeTest : public KidsWorldTest, public ::testing::WithParamInterface<DelayCase> {};

// Sets up the delayed call on a fresh cloud before its first frame, then looks on both sides of
// the two seconds: nothing at 1.9 s, the action by 2.1 s. A missing scene name and the OTHER state
// end in an error line instead of an action.
TEST_P(CallAfterTimeTest, TheActionRunsOnceTheDelayHasPassed) {
    const DelayCase& c = GetParam();
    OpenKidsWorld(ctx);
    GameObject* o = Instantiate(Resources::Load<Template>("KidsWorld/Cloud"));
    auto* call = o->AddComponent<CallAfterTime>();
    call->state = c.state;
    call->DelayTime = 2;
    call->sceneName = c.scene;
    ctx.Frames();
    ctx.WaitSeconds(1.9f);
    EXPECT_FALSE(call->methodCalled);
    // Cleared just before the call comes due, so an error found below was logged at that moment
    // and not during the set-up.
    ctx.log().Clear();
    ctx.WaitSeconds(0.2f);
    if (c.errorLine) {
        EXPECT_TRUE(ctx.log().Contains(c.errorLine, Log::Level::Error));
        // The call counts as made even though it could only report an error, so it is not left
        // waiting.
        EXPECT_TRUE(call->methodCalled);
    }
    if (c.state == CallAfterTime::State::DESTROY) {
        EXPECT_EQ(ctx.CountRoots("Cloud(Clone)"), 0);
    }
    if (c.state == CallAfterTime::State::CALLSCENE && !c.errorLine) {
        // The load is only requested by the call; another frame lets the scene change take place.
        ctx.Frames();
        EXPECT_EQ(World::Current().activeScene().name, "Main");
    }
}

INSTANTIATE_TEST_SUITE_P(
    States, CallAfterTimeTest,
    ::testing::Values(DelayCase{"Destroy", CallAfterTime::State::DESTROY, "", nullptr},
                      DelayCase{"SceneByName", CallAfterTime::State::CALLSCENE, "Main", nullptr},
                      DelayCase{"SceneWithoutName", CallAfterTime::State::CALLSCENE, "",
                                "Please Enter the Scene Name to be loaded In SCENENAME string"},
                      DelayCase{"Other", CallAfterTime::State::OTHER, "",
                                "None of the cases ran in CallAfterTime Script"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(KidsWorldTest, ANonStopDelayedCallSpawnsACopyEveryDelayAtTheFirstStepAfterEachDueTime) {
    StartLevel(ctx, 1);
    auto* maker = ctx.Find("Level_1(Clone)/CloudMaker")->GetComponent<CallAfterTime>();
    maker->DelayTime = 2;
    // Restarts the maker's timing from now, so that the dues fall at 2, 4 and 6 s after start,
    // whatever ran before.
    maker->t = Time::time();
    const float start = Time::time();
    std::vector<float> spawnedAt;
    int seen = 0;
    for (int frame = 0; frame < 350; ++frame) {  // 7 s at 50 frames a second
        ctx.Frames();
        const int live = ctx.CountRoots("Cloud(Clone)");
        // A rise in the number of live clouds marks a spawn. In 7 s this gives three entries, as
        // the next due would be 8 s.
        if (live > seen) spawnedAt.push_back(Time::time() - start);
        seen = live;
    }
    ASSERT_EQ(spawnedAt.size(), 3u);
    for (size_t k = 0; k < 3; ++k)
        EXPECT_NEAR(spawnedAt[k], 2.0f * static_cast<float>(k + 1), 0.021f) << k;
    // Spawned where the maker stands, then drifting right.
    const glm::vec3 from = ctx.Find("Level_1(Clone)/CloudMaker")->transform()->position();
    const glm::vec3 cloud = ctx.Find("Cloud(Clone)")->transform()->position();
    EXPECT_EQ(cloud.y, from.y);
    EXPECT_GT(cloud.x, from.x);
}

TEST_F(KidsWorldTest, EveryItemOfEveryLevelStaysWithinThePlanesReachEvenWhenItDrifts) {
    OpenKidsWorld(ctx);
    for (int n = 1; n <= kLevels; ++n) {
        auto tmpl = Resources::Load<Template>("KidsWorld/Level_" + std::to_string(n));
        ASSERT_TRUE(tmpl) << n;
        GameObject* level = Instantiate(tmpl);
        // x and y are the lower limits of the plane's reach, z and w the upper ones.
        const glm::vec4 b = level->Find("Start")->GetComponent<VehicleSpawner>()->bounds;
        for (auto* c : level->GetComponentsInChildren<CollectableHandler>(true)) {
            // No frame has run since the level was spawned, so this is the placed position and the
            // drift is added as reach. A drifting item placed at x = 3 needs bounds that cover -2
            // to 8.
            const glm::vec3 p = c->transform()->position();
            const float reach = c->moveToRandomPoint ? 5.0f : 0.0f;  // the farthest a drift may take it
            EXPECT_GE(p.x - reach, b.x) << n << " " << c->gameObject()->name;
            EXPECT_LE(p.x + reach, b.z) << n << " " << c->gameObject()->name;
            EXPECT_GE(p.y - reach, b.y) << n << " " << c->gameObject()->name;
            EXPECT_LE(p.y + reach, b.w) << n << " " << c->gameObject()->name;
        }
        Destroy(level);
        ctx.Frames();
    }
}

}  // namespace
}  // namespace tamsolo::test

namespace tamsolo::test {
namespace {

class EveryLevelTest : public KidsWorldTest, public ::testing::WithParamInterface<int> {
protected:
    LevelHandler* Start(int n) {
        // Written before StartLevel opens the map, since the buttons read the progress there and a
        // locked one starts nothing.
        KeyValueStore::SetInt(LevelProgress::Key, kLevels);  // every level open
        StartLevel(ctx, n);
        GameObject* o = ctx.Find("Level_" + std::to_string(n) + "(Clone)");
        return o ? o->GetComponent<LevelHandler>() : nullptr;
    }
    void PickUp(GameObject* o) {
        ctx.InFrame([o] { VehicleTriggerHandler().HandleEnter(o); }, FramePhase::Physics);
    }
};

// Every level of the map loads, and taking its items as its type asks (the one shown, the one asked for,
// or any) completes it; no storm cloud lies where an item or coin must be fetched or where the plane starts.
TEST_P(EveryLevelTest, TheLevelLoadsAndIsWinnableAroundItsStormClouds) {
    const int n = GetParam();
    LevelHandler* lv = Start(n);
    ASSERT_NE(lv, nullptr);
    ASSERT_FALSE(lv->items.empty());
    // With the required score equal to the number of items, the loop below has to take each of
    // them exactly once.
    EXPECT_EQ(lv->requiredScoreToComlete, static_cast<int>(lv->items.size()));
    GameObject* root = lv->gameObject();
    const glm::vec3 start = root->Find("Start")->transform()->position();
    std::vector<glm::vec3> toFetch;
    for (auto* c : root->GetComponentsInChildren<CollectableHandler>(true)) {
        // Storm clouds carry the same component with type OBSTACLE; left in, each would be
        // measured against itself at distance 0.
        if (c->type != CollectableHandler::Type::OBSTACLE) toFetch.push_back(c->transform()->position());
    }
    const auto storms = root->Find("Obstacles")->transform();
    EXPECT_EQ(storms->childCount() > 0, n > 8) << "storm clouds from level 9 on";
    for (int k = 0; k < storms->childCount(); ++k) {
        const glm::vec3 p = storms->GetChild(k)->position();
        EXPECT_GT(glm::distance(p, start), 4.0f) << "storm " << k;
        for (const glm::vec3& f : toFetch)
            EXPECT_GE(glm::distance(p, f), 2.9f) << "storm " << k;
    }
    for (size_t picked = 0; picked < lv->items.size(); ++picked) {
        // cur is read again on each pass because a counted pick-up moves it on to the next item
        // asked for. Where the order is free, the pass number serves as the index.
        const int next = lv->type == LevelHandler::Type::COLLECTALLITEMS ? static_cast<int>(picked) : lv->cur;
        GameObject* item = lv->items[static_cast<size_t>(next)].get();
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->activeSelf()) << "item " << next << " is there to fly into";
        PickUp(item);
    }
    EXPECT_EQ(lv->score, lv->requiredScoreToComlete);
    ctx.WaitSeconds(2.1f);
    EXPECT_EQ(ctx.CountRoots("LevelComplete(Clone)"), 1);
}

// The end of Range is not included, so kLevels + 1 is needed to reach level 12.
INSTANTIATE_TEST_SUITE_P(Levels, EveryLevelTest, ::testing::Range(1, kLevels + 1),
                         [](const auto& p) { return "Level" + std::to_string(p.param); });

// Touching a storm cloud ends the try: the plane stops, the fail screen follows, nothing is counted done,
// and a pick-up afterwards counts no more.
TEST_F(EveryLevelTest, TouchingAStormCloudEndsTheTryWithTheFailScreen) {
    // Eight completed levels open level 9, the first with storm clouds. GetParam must not be used
    // here, because a plain TEST_F has no parameter.
    KeyValueStore::SetInt(LevelProgress::Key, 8);
    StartLevel(ctx, 9);
    GameObject* root = ctx.Find("Level_9(Clone)");
    ASSERT_NE(root, nullptr);
    auto* lv = root->GetComponent<LevelHandler>();
    // Set by hand so that its fall to false shows the storm stopped the plane.
    HUDEventListner::runCar = true;
    PickUp(root->Find("Obstacles")->transform()->GetChild(0)->gameObject());
    EXPECT_FALSE(HUDEventListner::runCar);
    // The level is still in the scene until the fail screen comes, so a late pick-up can reach it
    // and has to be ignored.
    PickUp(lv->items[0].get());
    EXPECT_EQ(lv->score, 0);
    ctx.WaitSeconds(3.0f);
    EXPECT_EQ(ctx.CountRoots("LevelFail(Clone)"), 1);
    EXPECT_EQ(LevelProgress::Completed(), 8);
}

}  // namespace
}  // namespace tamsolo::test

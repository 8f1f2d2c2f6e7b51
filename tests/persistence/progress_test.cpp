/*
 * Checks how a player's record is changed: what is accepted, what is refused and how changes are
 * reported. The fixture binds a small known record, and operations write straight into it, so
 * tests read results there. An accepted change raises the revision, joins a journal and reaches
 * listeners as a flag at the next Deliver. A table of calls covers refusal; the other tests follow
 * sessions of accepted calls and replay a journal onto a second record.
 */
#include "persistence/progress.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "persistence/record/prefs.h"
#include "platform/engine/headless_host.h"
#include "platform/engine/log.h"

namespace tamsolo {
namespace {

// 5 sticker kinds owned 3, 0, 1, 0, 0; 12 activities, 3 open; 10 coins; shop item 0 owned and in use.
class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Sticker kinds run from 0 to 4, shop items from 0 to 3 and activities from 0 to 11; the
        // refused cases probe these edges.
        record = Prefs::MakeDefault(5, 4, 12, 3);
        *record.rewardVal = {3, 0, 1, 0, 0};
        record.goldCoins = 10;
        (*record.productBought)[0] = true;
        // The Deliver after binding clears what is pending, so a test's first delivery carries its
        // own changes alone.
        progress().Bind(record);
        progress().Deliver();
    }
    Progress& progress() { return Progress::Current(); }

    HeadlessHost host;
    Prefs record;
};

// The name becomes part of a test name, so it is limited to letters, digits and underscores and
// may not repeat.
struct OperationCase {
    const char* name;
    std::function<bool(Progress&)> run;
};

class RefusedOperationTest : public ProgressTest, public ::testing::WithParamInterface<OperationCase> {};

TEST_P(RefusedOperationTest, ChangesNothingAndSaysWhyInOneLine) {
    const Prefs before = record;
    const uint64_t revision = progress().revision();
    Log::Capture log;
    EXPECT_FALSE(GetParam().run(progress()));
    EXPECT_EQ(record, before);
    EXPECT_EQ(progress().revision(), revision);
    EXPECT_TRUE(progress().journal().empty());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("was refused", Log::Level::Warning));
}

INSTANTIATE_TEST_SUITE_P(
    Operations, RefusedOperationTest,
    ::testing::Values(
        OperationCase{"sticker_kind_below", [](Progress& p) { return p.GrantSticker(-1); }},
        OperationCase{"sticker_kind_beyond", [](Progress& p) { return p.GrantSticker(5); }},
        OperationCase{"unlock_unknown_activity",
                      [](Progress& p) {
                          // Activity 12 is one past the last. The cost reads kind, count, kind,
                          // count: 2 of kind 0 in all, which the 3 owned would cover.
                          return p.UnlockActivity(12, {0, 1, 0, 1});
                      }},
        OperationCase{"unlock_unknown_kind",
                      [](Progress& p) {
                          return p.UnlockActivity(5, {7, 1, 0, 1});
                      }},
        OperationCase{"unlock_negative_price",
                      [](Progress& p) {
                          return p.UnlockActivity(5, {0, -2, 2, 1});
                      }},
        OperationCase{"unlock_open_activity",
                      [](Progress& p) {
                          return p.UnlockActivity(0, {0, 1, 2, 1});
                      }},
        OperationCase{"unlock_too_few",
                      [](Progress& p) {
                          // Kind 0 is covered, kind 1 is not: both halves must be checked before
                          // either is taken, or a refused call would cost 3 stickers.
                          return p.UnlockActivity(5, {0, 3, 1, 1});
                      }},
        OperationCase{"unlock_one_kind_twice_short",
                      [](Progress& p) {
                          // Each half of 2 fits the 3 owned, but together they need 4, so counts
                          // of equal kinds have to be added.
                          return p.UnlockActivity(5, {0, 2, 0, 2});
                      }},
        OperationCase{"open_unknown_activity", [](Progress& p) { return p.MarkOpened(-1); }},
        OperationCase{"earn_negative", [](Progress& p) { return p.EarnCoins(-1); }},
        OperationCase{"spend_negative", [](Progress& p) { return p.SpendCoins(-5); }},
        OperationCase{"spend_more_than_owned", [](Progress& p) { return p.SpendCoins(11); }},
        OperationCase{"buy_unknown_item", [](Progress& p) { return p.BuyProduct(4, 1); }},
        OperationCase{"buy_owned_item", [](Progress& p) { return p.BuyProduct(0, 1); }},
        OperationCase{"buy_short_of_coins", [](Progress& p) { return p.BuyProduct(1, 11); }},
        OperationCase{"buy_negative_price", [](Progress& p) { return p.BuyProduct(1, -3); }},
        OperationCase{"select_not_owned", [](Progress& p) { return p.SelectProduct(2); }},
        OperationCase{"name_too_long", [](Progress& p) { return p.SetName(std::string(25, 'a')); }},
        OperationCase{"negative_score", [](Progress& p) { return p.SetHighScore(-1); }},
        OperationCase{"negative_colour", [](Progress& p) { return p.SetBackgroundColour(-1); }}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(ProgressTest, OperationsChangeTheRecordAndTheListenersHearWhatChangedOncePerDelivery) {
    std::vector<unsigned> heard;
    GameObject* screen = host.world().CreateObject("Screen");
    progress().Listen(*screen->transform(), [&](unsigned changed) { heard.push_back(changed); });

    // The cost of the example: 2 of kind 0 and 1 of kind 2, from counts 3 and 1.
    EXPECT_TRUE(progress().UnlockActivity(5, {0, 2, 2, 1}));
    EXPECT_TRUE(progress().GrantSticker(4, screen));
    EXPECT_EQ(*record.rewardVal, (std::vector<int32_t>{1, 0, 0, 0, 1}));
    EXPECT_EQ(progress().lastGrant().kind, 4);
    EXPECT_EQ(progress().lastGrant().from.get(), screen);
    EXPECT_TRUE((*record.unlockedActivity)[5]);
    EXPECT_TRUE(heard.empty()) << "the listeners hear of it when the frame delivers";
    progress().Deliver();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], Progress::Unlocks | Progress::Stickers);

    // A name of 24 characters of two bytes each is not too long; a plane bought is in use.
    std::string name;
    // The limit counts characters: these 24 take 48 bytes in UTF-8.
    for (int i = 0; i < Prefs::PlayerNameMaxLength; ++i)
        name += "é";
    EXPECT_TRUE(progress().SetName(name));
    // Buying for 6 leaves 4 coins and also selects item 3, so the later SelectProduct is a real
    // change.
    EXPECT_TRUE(progress().BuyProduct(3, 6));
    EXPECT_EQ(record.goldCoins, 4);
    EXPECT_TRUE((*record.productBought)[3]);
    EXPECT_EQ(record.selectedPlayerObj, 3);
    EXPECT_TRUE(progress().SelectProduct(0));
    EXPECT_EQ(record.selectedPlayerObj, 0);
    progress().Deliver();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1], Progress::Name | Progress::Shop | Progress::Coins);
    // Unlock, grant, name, purchase and selection make 5; delivering does not empty the journal.
    EXPECT_EQ(progress().journal().size(), 5u);

    // What already holds is no change: no journal entry, no save, nothing to tell.
    const uint64_t revision = progress().revision();
    EXPECT_TRUE(progress().SetMusic(true));
    // Of the four calls here, the first MarkOpened alone alters the record. The rest still return
    // true, unlike a refused call.
    EXPECT_TRUE(progress().MarkOpened(7) && progress().MarkOpened(7));
    EXPECT_TRUE(progress().SetHighScore(0));
    EXPECT_EQ(progress().revision(), revision + 1);
    EXPECT_EQ(progress().journal().size(), 6u);
    progress().Deliver();
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[2], Progress::Opened);

    // A listener goes with its owner.
    Destroy(screen);
    // The coin earned after this frame is a real change, so a listener still registered would be
    // heard a fourth time.
    host.Step();
    EXPECT_TRUE(progress().EarnCoins(1));
    progress().Deliver();
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(ProgressTest, TheJournalPlaysOntoAnotherRecordWithTheSameChecks) {
    // A session on a fresh record: the first run, two stickers, one spent on activity 4, coins.
    Prefs fresh = Prefs::MakeDefault(5, 4, 12, 3);
    progress().Bind(fresh);
    const DateTime now(638400000000000000, DateTime::Kind::Local);
    EXPECT_TRUE(progress().StartFirstRun(now));
    EXPECT_TRUE(progress().GrantSticker(1));
    EXPECT_TRUE(progress().GrantSticker(1));
    EXPECT_TRUE(progress().UnlockActivity(4, {1, 1, 1, 0}));
    EXPECT_TRUE(progress().EarnCoins(5));
    EXPECT_TRUE(progress().EndFirstRun());
    EXPECT_EQ(fresh.firstTimeOpenTime, now);

    // The saved record had activity 4 open already and its first run long behind it.
    Prefs saved = record;
    saved.firstRun = false;
    saved.firstTimeOpenTime = DateTime(637000000000000000, DateTime::Kind::Local);
    (*saved.unlockedActivity)[4] = true;
    Log::Capture log;
    // The two stickers and the coins apply, which makes 3. The first-run calls find that run over,
    // and activity 4 is open, so its price is not taken and kind 1 goes from 0 to 2.
    EXPECT_EQ(progress().Replay(saved), 3u);
    EXPECT_EQ(*saved.rewardVal, (std::vector<int32_t>{3, 2, 1, 0, 0})) << "nothing spent on an open one";
    EXPECT_EQ(saved.goldCoins, 15);
    EXPECT_FALSE(saved.firstRun);
    EXPECT_EQ(saved.firstTimeOpenTime, DateTime(637000000000000000, DateTime::Kind::Local));
    EXPECT_TRUE(log.Contains("did not apply to the saved record", Log::Level::Info));
    // The local record dies before the fixture does, so it must not stay bound.
    progress().Unbind(fresh);
}

}  // namespace
}  // namespace tamsolo

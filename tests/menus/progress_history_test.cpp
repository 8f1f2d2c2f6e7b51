// The child's days, the grown-ups' progress dialog over them, and the daily time limit, on the real app
// object and templates with a fixed clock.

#include <filesystem>
#include <fstream>

#include "core/daily_limit.h"
#include "core/levels.h"
#include "core/play_history_keeper.h"
#include "menu_steps.h"
#include "menus/progress_history_listner.h"
#include "persistence/progress.h"
#include "persistence/record/play_history.h"
#include "platform/engine/time.h"
#include "platform/ui/image.h"

namespace tamsolo::test {
namespace {

// A local time in mid-morning, so the seconds the tests wait never reach midnight; a test that
// wants another day moves ctx.now instead.
const DateTime kMorning = *DateTime::FromParts(2027, 1, 28, 9, 30, 0, 0, DateTime::Kind::Local);
// Days are whole numbers that grow by one from one day to the next, so kToday - 27 is the oldest
// of the 28 days on the chart.
const int kToday = PlayHistory::DayOf(kMorning);
constexpr const char* kWarning = "Audio/Voice/Popups/five_more_minutes_of_play_today";
constexpr const char* kGoodbye = "Audio/Voice/Popups/time_to_rest_now_see_you_tomorrow";

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class HistoryTest : public ::testing::Test {
protected:
    AppContext ctx{
        {.prefix = "tamsolo-history", .returningPlayer = true, .now = kMorning, .recordLinks = true}};

    void WriteHistory(const PlayHistory& h) {
        std::string error;
        ASSERT_TRUE(h.Save(ctx.dir() / PlayHistory::FileName, error)) << error;
    }
    // Reads the file, not the keeper's memory, so a test using it shows that a change was saved. A
    // file that does not load is recorded as a failure and an empty history comes back, so the
    // caller can go on without touching an empty optional.
    PlayHistory SavedHistory() {
        std::string error;
        auto h = PlayHistory::Load(ctx.dir() / PlayHistory::FileName, error);
        EXPECT_TRUE(h) << error;
        return h.value_or(PlayHistory());
    }
    PlayHistoryKeeper& Keeper() {
        PlayHistoryKeeper* keeper = PlayHistoryKeeper::Current();
        // ASSERT macros need a function that returns void; a throw ends the test here too, since
        // the framework reports it as a failure.
        if (!keeper) throw std::runtime_error("no history keeper on the app object");
        return *keeper;
    }
    void Boot() {
        ctx.BootToMain();
        MarkTipsSeen(ctx);
    }
    void OpenDialog() {
        ctx.Click("MainMenu/TopBar/GrownUps");
        PassGate(ctx);
        ctx.Click("GrownUps(Clone)/Panel/Progress/History");
        ASSERT_EQ(ctx.CountRoots("ProgressHistory(Clone)"), 1);
    }
    ProgressHistoryListner& Dialog() {
        return *ctx.Find("ProgressHistory(Clone)")->GetComponent<ProgressHistoryListner>();
    }
    static float Height(const Ref<Image>& bar) { return RectTransform::Of(bar->gameObject())->sizeDelta().y; }
};

// A known history and record, read off the dialog: the bars' heights, the figures and the tiles' colours.
TEST_F(HistoryTest, TheDialogShowsTheKnownDaysSubjectsAndTiles) {
    PlayHistory h;
    h.At(kToday) = {.stickers = 4, .seconds = 30 * 60};
    h.At(kToday - 1) = {.stickers = 2, .seconds = 90 * 60};
    h.At(kToday - 27) = {.stickers = 1, .seconds = 60};
    h.At(kToday - 28) = {.stickers = 50, .seconds = 5000};  // five weeks back: off the chart
    WriteHistory(h);
    KeyValueStore::SetInt("Big Letters_A", 1);
    KeyValueStore::SetInt("Numbers_7", 1);
    Levels::SetStars("Trace_upper_C", 3);
    Levels::SetStars("Trace_upper_D", 2);
    Boot();
    ctx.InFrame([] { EXPECT_TRUE(Progress::Current().MarkOpened(4)); });  // the missing letter, played
    OpenDialog();
    ProgressHistoryListner& d = Dialog();

    ASSERT_EQ(d.stickerBars.size(), 28u);
    // Each row is scaled so that its largest day is 150 high. Stickers: 4 gives 150, 2 gives 75, 1
    // gives 37.5. Time: 90 minutes gives 150, 30 gives 50, 1 gives 150 / 90. The tolerance of 0.2
    // on the time is about 7 seconds of play.
    const struct {
        int daysAgo;
        float stickers, time;
    } bars[] = {{0, 150, 50}, {1, 75, 150}, {2, 0, 0}, {26, 0, 0}, {27, 37.5f, 150.0f / 90}};
    for (const auto& b : bars) {
        SCOPED_TRACE(b.daysAgo);
        // Bars run from the oldest day to today, so today is index 27 and 27 days ago is index 0.
        EXPECT_FLOAT_EQ(Height(d.stickerBars[27 - b.daysAgo]), b.stickers);
        // Today's time goes on while the test runs.
        EXPECT_NEAR(Height(d.timeBars[27 - b.daysAgo]), b.time, 0.2);
    }
    EXPECT_EQ(d.stickerTotal->text(), "7 in four weeks, 4 today");
    // 30 + 90 + 1 = 121 minutes; the seconds played since the boot are dropped.
    EXPECT_EQ(d.timeTotal->text(), "2 h 1 min in four weeks, 30 min today");  // 30 min and a few seconds
    EXPECT_EQ(d.stickerTop->text(), "4");
    EXPECT_EQ(d.timeTop->text(), "90 min");
    // Letters: one letter ticked and one game played; numbers: one digit ticked.
    // What is done; the totals follow the catalogue.
    EXPECT_EQ(d.subjectTxt[0]->text().rfind("Letters: 2 of ", 0), 0u) << d.subjectTxt[0]->text();
    EXPECT_EQ(d.subjectTxt[1]->text().rfind("Numbers: 1 of ", 0), 0u) << d.subjectTxt[1]->text();
    EXPECT_EQ(d.limitTxt->text(), "Daily time: no limit");

    const auto colour = [](int grade) { return *Color::FromHex(PlayHistory::GradeColour(grade)); };
    // A is ticked without stars, which is grade 1; C and D show their stars as grades 3 and 2; B
    // and the small a have nothing. Small letters start at 26 and digits at 52, so the digit 7 is
    // tile 59.
    const struct {
        int tile;  // A..Z, a..z, 0..9
        int grade;
    } tiles[] = {{0, 1}, {1, 0}, {2, 3}, {3, 2}, {26, 0}, {52 + 7, 1}, {52 + 8, 0}};
    ASSERT_EQ(d.tiles.size(), 62u);
    for (const auto& t : tiles) {
        SCOPED_TRACE(t.tile);
        EXPECT_EQ(d.tiles[t.tile]->color(), colour(t.grade));
        const Text* label = d.tiles[t.tile]->gameObject()->GetComponentInChildren<Text>(true);
        EXPECT_EQ(label->color() == Color::White(), t.grade == 3) << "white on the deepest green only";
    }

    // A sticker won while it is open shows at once, and the file has it.
    ctx.InFrame([] { EXPECT_TRUE(Progress::Current().GrantSticker(1)); });
    EXPECT_EQ(d.stickerTotal->text(), "8 in four weeks, 5 today");
    EXPECT_EQ(SavedHistory().Get(kToday).stickers, 5);
    const PlayHistory saved = SavedHistory();
    ASSERT_FALSE(saved.subjects.empty());
    EXPECT_EQ(saved.subjects[0].name, "Letters");
    EXPECT_EQ(saved.subjects[0].done, 2);
    EXPECT_EQ(saved.tiles[2], (PlayHistory::Tile{"C", "Big Letters", false, 3}));
}

TEST_F(HistoryTest, TimeCountsOnlyWhilePlayedAndEachDayHasItsOwn) {
    Boot();
    const double start = Keeper().history().Get(kToday).seconds;
    ctx.WaitSeconds(2);
    EXPECT_NEAR(Keeper().history().Get(kToday).seconds - start, 2, 0.1);

    // Paused, in the background, or left alone: no play.
    Time::SetTimeScale(0);
    ctx.WaitSeconds(2);
    Time::SetTimeScale(1);
    ctx.world().SendApplicationFocus(false);
    ctx.WaitSeconds(2);
    ctx.world().SendApplicationFocus(true);
    EXPECT_NEAR(Keeper().history().Get(kToday).seconds - start, 2, 0.1);
    EXPECT_NEAR(SavedHistory().Get(kToday).seconds - start, 2, 0.1) << "losing the focus saves";
    // No touch since the boot, longer than the idle time.
    Keeper().idleAfter = 5;
    // The waits above already exceed 5 seconds without a touch, so none of these 2 seconds may
    // count.
    ctx.WaitSeconds(2);
    EXPECT_NEAR(Keeper().history().Get(kToday).seconds - start, 2, 0.1);
    ctx.Key("Tab");  // a key wakes it
    ctx.WaitSeconds(2);
    EXPECT_NEAR(Keeper().history().Get(kToday).seconds - start, 4, 0.2);
    // With 5 left in place the keeper would stop counting partway through the 31 seconds below.
    Keeper().idleAfter = 180;

    // At least every half minute of play the file follows.
    const double before = SavedHistory().Get(kToday).seconds;
    // 31 seconds of play hold at least one such save. The file then stands about 30 seconds
    // further on, and 25 leaves some room.
    ctx.WaitSeconds(31);
    EXPECT_GT(SavedHistory().Get(kToday).seconds, before + 25);

    // Only the clock moves; the app keeps running over the change of day. The new day must start
    // from zero and leave the day before as it was.
    ctx.now = kMorning.AddDays(1);
    ctx.InFrame([] { EXPECT_TRUE(Progress::Current().GrantSticker(0)); });
    ctx.WaitSeconds(1);
    EXPECT_EQ(Keeper().history().Get(kToday + 1).stickers, 1);
    EXPECT_NEAR(Keeper().history().Get(kToday + 1).seconds, 1, 0.1);
    EXPECT_EQ(Keeper().history().Get(kToday).stickers, 0);
}

TEST_F(HistoryTest, ADamagedHistoryIsSetAsideWithOneLineAndTheSaveFileKept) {
    // The text is well-formed JSON, so it is the content that makes the loader refuse it.
    std::ofstream(ctx.dir() / PlayHistory::FileName) << "{\"days\": {\"2027-01-27\": {\"stickers\": -3}}}";
    Boot();
    int lines = 0;
    for (const Log::Line& line : ctx.log().Lines())
        lines += line.text.find("history") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(
        ctx.log().Contains("a new history is started (the old file is kept as history.json.damaged-"));
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ctx.dir()))
        aside += entry.path().filename().string().starts_with("history.json.damaged-");
    EXPECT_EQ(aside, 1);
    ctx.InFrame([] { EXPECT_TRUE(Progress::Current().GrantSticker(0)); });
    EXPECT_EQ(SavedHistory().Get(kToday).stickers, 1);
    EXPECT_EQ(ctx.SavedRecord().RewardVal()->at(0), 1) << "the save file goes on as before";
}

// Another data folder (another child's) gets its own days; the first keeps what was counted in it.
TEST_F(HistoryTest, TheDaysFollowTheDataFolder) {
    Boot();
    ctx.InFrame([] { EXPECT_TRUE(Progress::Current().GrantSticker(0)); });
    const std::filesystem::path other = ctx.dir() / "second";
    std::filesystem::create_directories(other);
    PlayHistory theirs;
    theirs.At(kToday - 3).stickers = 9;
    std::string error;
    ASSERT_TRUE(theirs.Save(other / PlayHistory::FileName, error)) << error;

    DataFolder::SetOverride(other);
    // Given with no wait after the switch: this sticker must already go to the other child's day.
    ctx.InFrame([] { EXPECT_TRUE(Progress::Current().GrantSticker(1)); });
    ctx.WaitSeconds(2);
    DataFolder::SetOverride(ctx.dir());
    ctx.WaitSeconds(1.5f);

    std::string why;
    const auto second = PlayHistory::Load(other / PlayHistory::FileName, why);
    ASSERT_TRUE(second) << why;
    EXPECT_EQ(second->Get(kToday - 3).stickers, 9);
    EXPECT_EQ(second->Get(kToday).stickers, 1);
    // Anything from 0.9 to 3.1 seconds passes, so the exact moment at which the keeper changes
    // folders is left open.
    EXPECT_NEAR(second->Get(kToday).seconds, 2, 1.1);
    EXPECT_EQ(SavedHistory().Get(kToday).stickers, 1);
    EXPECT_EQ(Keeper().history().Get(kToday).stickers, 1);
    EXPECT_EQ(Keeper().history().Get(kToday - 3).stickers, 0);
}

// The first child's files moved into a folder of its own: the days go along, the old place stays empty.
TEST_F(HistoryTest, MovedDaysAreKeptInTheirNewFolder) {
    Boot();
    ctx.InFrame([] { EXPECT_TRUE(Progress::Current().GrantSticker(0)); });
    const std::filesystem::path moved = ctx.dir() / "children" / "1";
    std::filesystem::create_directories(moved);
    std::filesystem::rename(ctx.dir() / PlayHistory::FileName, moved / PlayHistory::FileName);
    DataFolder::SetOverride(moved);
    ctx.WaitSeconds(1.5f);
    ctx.InFrame([] { EXPECT_TRUE(Progress::Current().GrantSticker(1)); });
    // The keeper still held the days when the folder changed; had it written them to the folder it
    // left, the file would be here again.
    EXPECT_FALSE(std::filesystem::exists(ctx.dir() / PlayHistory::FileName));
    std::string why;
    const auto there = PlayHistory::Load(moved / PlayHistory::FileName, why);
    ASSERT_TRUE(there) << why;
    // One sticker from before the move and one after it. The count would be 1 if the keeper had
    // started the new folder with empty days.
    EXPECT_EQ(there->Get(kToday).stickers, 2);
    DataFolder::SetOverride(ctx.dir());
}

class LimitTest : public HistoryTest {
protected:
    // `minutes` set and the day's time `left` seconds short of it.
    void Start(int minutes, double left) {
        // Limit and history are both in place before the boot. Start(20, 303) stores 1200 - 303 =
        // 897 seconds; the boot itself then uses up some of what is left. With 0 left the day's
        // time is already spent.
        ASSERT_TRUE(DailyLimit::SetMinutes(minutes));
        PlayHistory h;
        h.At(kToday).seconds = minutes * 60 - left;
        WriteHistory(h);
        Boot();
    }
    bool Resting() { return ctx.CountRoots("Rest(Clone)") == 1; }
};

TEST_F(LimitTest, ChoicesAreTheFiveLimitsOrOff) {
    EXPECT_EQ(DailyLimit::Minutes(), 0);
    int m = 0;
    std::vector<int> seen;
    // 0 is both where the cycle starts and where it ends, so the loop has to step before it tests.
    do {
        m = DailyLimit::NextChoice(m);
        seen.push_back(m);
    } while (m != 0);
    EXPECT_EQ(seen, (std::vector<int>{10, 20, 30, 45, 60, 0}));
    EXPECT_FALSE(DailyLimit::SetMinutes(25));
    EXPECT_TRUE(ctx.log().Contains("daily limit: 25 minutes was refused"));
    // Written past SetMinutes and its check, so reading has to check the value again.
    KeyValueStore::SetInt("DailyLimitMinutes", 7);
    EXPECT_EQ(DailyLimit::Minutes(), 0) << "a stored value that is no choice is off";
}

TEST_F(LimitTest, TheDialogSetsTheLimitBehindTheGate) {
    Boot();
    OpenDialog();
    ctx.Click("ProgressHistory(Clone)/Panel/Days/Limit");
    ctx.Click("ProgressHistory(Clone)/Panel/Days/Limit");
    EXPECT_EQ(Dialog().limitTxt->text(), "Daily time: 20 min");
    EXPECT_EQ(DailyLimit::Minutes(), 20);
    EXPECT_TRUE(ReadText(ctx.dir() / "settings.json").find("\"DailyLimitMinutes\": 20") != std::string::npos);
}

TEST_F(LimitTest, TheOwlWarnsOnceFiveMinutesBefore) {
    // The warning is due at 1200 - 300 = 900 seconds of play. The day starts at 897, the boot
    // brings it to about 898.5, the first wait to 899.5 and the second to 900.5.
    Start(20, 5 * 60 + 3);  // the boot takes 1.5 s of it
    ctx.WaitSeconds(1);
    EXPECT_FALSE(ctx.Heard(kWarning));
    ctx.WaitSeconds(1);
    EXPECT_EQ(ctx.Plays(kWarning), 1);
    EXPECT_TRUE(SavedHistory().Get(kToday).warned);
    ctx.WaitSeconds(3);
    EXPECT_EQ(ctx.Plays(kWarning), 1);
    EXPECT_FALSE(Resting());
}

TEST_F(LimitTest, AtTheEndTheActivityFinishesThenTheRestScreenStaysTillTomorrow) {
    // 598 of 600 seconds are used. The boot takes most of the rest, so the limit passes during the
    // 4 seconds in which the activity plays.
    Start(10, 2);
    ASSERT_NE(ctx.StartActivity("Activities/Trace_upper_A"), nullptr);
    ctx.WaitSeconds(4);
    EXPECT_FALSE(Resting()) << "the activity playing may finish";
    EXPECT_TRUE(Keeper().history().Get(kToday).warned)
        << "a day that starts within the last five minutes is warned at once";
    // Its completion going on to the next gives way to the rest screen.
    Toolbox::GameplayScript()->StartActivity(Resources::Load<Template>("Activities/Trace_upper_B"));
    ctx.Frames(2);
    EXPECT_TRUE(Resting());
    EXPECT_FALSE(Toolbox::GameplayScript()->IsActivityRunning());
    ctx.WaitSeconds(1);
    EXPECT_TRUE(ctx.Heard(kGoodbye));

    // The child can start nothing: the rest screen takes every touch and the back key.
    ctx.Key("Escape");
    // The button is under the rest screen; were the touch to reach it, the gate would open.
    ctx.Click("MainMenu/TopBar/GrownUps");
    EXPECT_EQ(ctx.CountRoots("ParentCheck(Clone)"), 0);
    EXPECT_TRUE(Resting());
    // Taken from the file and compared with the keeper below, so it also shows that the time
    // played was already saved by now.
    const double rested = SavedHistory().Get(kToday).seconds;
    ctx.WaitSeconds(2);
    EXPECT_NEAR(Keeper().history().Get(kToday).seconds, rested, 0.05) << "the rest is no play";

    ctx.now = kMorning.AddDays(1);
    ctx.Frames(2);
    EXPECT_FALSE(Resting());
    ASSERT_NE(ctx.StartActivity("Activities/Trace_upper_A"), nullptr);
}

TEST_F(LimitTest, TheGateLiftsTheLimitForTheRestOfTheDay) {
    Start(30, 0);
    ctx.Frames(2);
    ASSERT_TRUE(Resting()) << "no activity was playing";
    ctx.Click("Rest(Clone)/GrownUps/Button");
    MissGate(ctx);
    ctx.Frames(2);
    EXPECT_TRUE(Resting()) << "a wrong answer lifts nothing";
    ctx.Click("Rest(Clone)/GrownUps/Button");
    PassGate(ctx);
    ctx.Frames(2);
    EXPECT_FALSE(Resting());
    // The lift is stored with the day, next to its time and its warning, so it ends with that day.
    EXPECT_TRUE(SavedHistory().Get(kToday).lifted);
    ASSERT_NE(ctx.StartActivity("Activities/Trace_upper_A"), nullptr);
    // The time stays past the 30 minutes while the activity plays, so only the lift keeps the rest
    // screen away.
    ctx.WaitSeconds(2);
    EXPECT_FALSE(Resting());
}

}  // namespace
}  // namespace tamsolo::test

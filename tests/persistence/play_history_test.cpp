// The per-day history file and the report made from it.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "persistence/record/play_history.h"
#include "persistence/record/progress_report.h"
#include "test_support.h"

namespace tamsolo {
namespace {

namespace fs = std::filesystem;

// Builds a day number from a calendar date. The fixed 13:30 is arbitrary as far as these tests go,
// since they use the result only as a whole day, and they do plain arithmetic on it: adding or
// taking away 1 moves one calendar day.
int Day(int y, int m, int d) {
    return PlayHistory::DayOf(*DateTime::FromParts(y, m, d, 13, 30));
}

TEST(PlayHistory, DayNamesReadBackAndRefuseWhatIsNoDate) {
    const int day = Day(2027, 1, 3);
    EXPECT_EQ(PlayHistory::DayName(day), "2027-01-03");
    EXPECT_EQ(PlayHistory::ParseDay("2027-01-03"), day);
    // Consecutive dates have consecutive numbers, leap day included: 29 February 2024 plus 1 names
    // 1 March.
    EXPECT_EQ(PlayHistory::DayName(Day(2024, 2, 29) + 1), "2024-03-01");
    // Parsing is strict about form as well as value. A date of the right shape that is not in the
    // calendar, missing zero padding and one trailing character are each refused.
    for (const char* bad : {"2027-02-30", "2027-1-3", "2027-01-03x", "", "yesterday", "2027-13-01"})
        EXPECT_FALSE(PlayHistory::ParseDay(bad)) << bad;
}

TEST(PlayHistory, SavedFileReadsBackAsItWas) {
    PlayHistory h;
    // The second of January is left out on purpose of the range, so the saved file has a gap
    // between its two days.
    h.At(Day(2027, 1, 1)) = {.stickers = 3, .seconds = 125.5};
    h.At(Day(2027, 1, 3)) = {.stickers = 0, .seconds = 600, .warned = true, .lifted = true};
    // The quotes in the subject's name must be escaped on saving, or the file would not read back
    // as JSON.
    h.subjects = {{"Letters", 3, 52}, {"Numbers \"1-10\"", 0, 10}};
    h.tiles = {{"A", "Big Letters", true, 0}, {"7", "Numbers", false, 2}};
    std::string pattern = (fs::temp_directory_path() / "tamsolo-history-XXXXXX").string();
    // mkdtemp writes the finished name over the X's in place, so it needs a writable buffer, and
    // from here on pattern holds the real folder that is removed at the end.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path file = fs::path(pattern) / PlayHistory::FileName;
    std::string error;
    ASSERT_TRUE(h.Save(file, error)) << error;
    const auto back = PlayHistory::Load(file, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, h);
    // No file yet: an empty history, not a fault.
    fs::remove(file);
    // The optional must hold a value here: an empty optional would mean a load that failed, as
    // with the damaged texts in the next test.
    const auto none = PlayHistory::Load(file, error);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->days().empty());
    fs::remove_all(pattern);
}

TEST(PlayHistory, DamagedTextIsRefusedWithItsReason) {
    const struct {
        const char* text;
        // Only a fragment of the message, looked up with find, so the wording around it may change
        // but the faulty day must still be named.
        const char* reason;
    } cases[] = {
        {"{\"days\": {\"2027-01-0", "not a JSON object"},
        {"[1, 2]", "not a JSON object"},
        {"{\"days\": []}", "\"days\" is not an object"},
        {"{\"days\": {\"someday\": {\"stickers\": 1}}}", "day \"someday\""},
        {"{\"days\": {\"2027-01-03\": {\"stickers\": -1}}}", "day \"2027-01-03\""},
        {"{\"days\": {\"2027-01-03\": {\"stickers\": 1.5}}}", "day \"2027-01-03\""},
        {"{\"days\": {\"2027-01-03\": {\"seconds\": \"ten\"}}}", "day \"2027-01-03\""},
        {"{\"days\": {\"2027-01-03\": 4}}", "day \"2027-01-03\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(PlayHistory::FromJson(c.text, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // Flags and tiles of the wrong type are read as unset or dropped, the days kept.
    std::string error;
    // The tile whose label is a number is dropped, the flag "yes" reads as false, and 9 stars come
    // down to 3, so one tile is left beside the day.
    const auto h = PlayHistory::FromJson(
        R"({"days": {"2027-01-03": {"stickers": 2, "warned": "yes"}}, "tiles": [{"label": 5}, {"label": "B", "stars": 9}]})",
        error);
    ASSERT_TRUE(h) << error;
    EXPECT_EQ(h->Get(Day(2027, 1, 3)), (PlayHistory::Day{.stickers = 2}));
    ASSERT_EQ(h->tiles.size(), 1u);
    EXPECT_EQ(h->tiles[0].stars, 3);
}

TEST(PlayHistory, KeepsTheLastDaysAndChartsThemOldestFirst) {
    PlayHistory h;
    const int today = Day(2027, 3, 1);
    // Eleven days, ten apart, each holding its own distance from today as its sticker count, so a
    // wrong index shows up as a wrong number.
    for (int d = today - 100; d <= today; d += 10)
        h.At(d).stickers = today - d;
    h.Trim(today);
    ASSERT_FALSE(h.days().empty());
    // Of the entries at 100, 90, 80, 70, 60 and 50 days back, the one at 50 is the oldest that
    // survives the trim.
    EXPECT_EQ(h.days().begin()->first, today - 50);
    EXPECT_GE(PlayHistory::KeptDays, 28);
    const auto last = h.Last(today, 28);
    ASSERT_EQ(last.size(), 28u);
    // Slot 27 is today and slot 27 - n is n days earlier. Five days back nothing was recorded, so
    // that slot is filled with an empty day.
    EXPECT_EQ(last[27].stickers, 0);
    EXPECT_EQ(last[27 - 10].stickers, 10);
    EXPECT_EQ(last[27 - 20].stickers, 20);
    EXPECT_EQ(last[27 - 5].stickers, 0);
}

// The figures a parent reads, from a known record and history.
TEST(ProgressReport, ShowsTheKnownDaysSubjectsAndTiles) {
    Prefs record = testing::FixtureDefault();
    record.playerName = "<Sam> & \"Jo\"";
    PlayHistory h;
    const int today = Day(2027, 1, 28);
    h.At(today) = {.stickers = 4, .seconds = 30 * 60};
    h.At(today - 1) = {.stickers = 2, .seconds = 90 * 60};
    // The 28 days include today, so the oldest one shown is today - 27, the first of January.
    // Inside them the stickers are 4 + 2 + 1 = 7 and the time is 30 + 90 + 1 = 121 minutes, or 2 h
    // 1 min.
    h.At(today - 27) = {.stickers = 1, .seconds = 60};
    h.At(today - 28) = {.stickers = 50, .seconds = 5000};  // outside the four weeks
    h.subjects = {{"Letters", 3, 52}};
    h.tiles = {{"A", "Big Letters", true, 0}, {"B", "Big Letters", false, 0}, {"C", "Big Letters", true, 3}};
    const std::string html = ProgressReportHtml(record, h, today);

    EXPECT_EQ(html.find("<Sam>"), std::string::npos);
    EXPECT_NE(html.find("Progress of &lt;Sam&gt; &amp; &quot;Jo&quot;"), std::string::npos);
    EXPECT_NE(html.find("7 stickers in four weeks."), std::string::npos);
    EXPECT_NE(html.find("2 h 1 min in four weeks."), std::string::npos);
    EXPECT_NE(html.find("from 2027-01-01 to 2027-01-28"), std::string::npos);
    EXPECT_NE(html.find("<th>Letters</th><td>3 of 52</td>"), std::string::npos);
    // The bars: tallest the most stickers, each titled with its day and figure.
    EXPECT_NE(html.find("title=\"2027-01-28: 4 stickers\"><span style=\"height:100%"), std::string::npos);
    // Half of the tallest bar, 2 of 4. Had the 50 stickers from outside the weeks counted for the
    // scale, neither percentage would hold.
    EXPECT_NE(html.find("title=\"2027-01-27: 2 stickers\"><span style=\"height:50%"), std::string::npos);
    // The time chart has a scale of its own: yesterday's 90 minutes fill it, though yesterday has
    // only half of today's stickers.
    EXPECT_NE(html.find("title=\"2027-01-27: 1 h 30 min\"><span style=\"height:100%"), std::string::npos);
    EXPECT_NE(html.find("<tr><td>2027-01-28</td><td>4</td><td>30 min</td></tr>\n"
                        "<tr><td>2027-01-27</td><td>2</td><td>1 h 30 min</td></tr>\n"
                        "<tr><td>2027-01-01</td><td>1</td><td>1 min</td></tr>\n</table>"),
              std::string::npos)
        << "the days with play, newest first, and no others";
    size_t bars = 0;
    // Searching on from at + 1 steps past the match just counted; starting at the same position
    // again would never end.
    for (size_t at = html.find("class=\"bar\""); at != std::string::npos;
         at = html.find("class=\"bar\"", at + 1))
        ++bars;
    EXPECT_EQ(bars, 56u) << "28 days in each of the two charts";
    // Grades run from the tile's two fields: A is done without stars and takes colour 1, B is not
    // done and takes 0, C has 3 stars and takes 3.
    EXPECT_NE(html.find(std::string("background:") + PlayHistory::GradeColour(1) +
                        "\" title=\"Big Letters A: done"),
              std::string::npos);
    EXPECT_NE(html.find(std::string("background:") + PlayHistory::GradeColour(0) +
                        "\" title=\"Big Letters B: not yet"),
              std::string::npos);
    EXPECT_NE(html.find(std::string("background:") + PlayHistory::GradeColour(3) +
                        ";color:#fff\" title=\"Big Letters C: 3 stars"),
              std::string::npos);
    // Self-contained: nothing is fetched.
    EXPECT_EQ(html.find("src="), std::string::npos);
    EXPECT_EQ(html.find("http"), std::string::npos);
}

}  // namespace
}  // namespace tamsolo

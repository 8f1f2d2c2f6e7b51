#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/date_time.h"

namespace tamsolo {

/// The child's days: stickers won and seconds played per calendar day, with the day's time-limit marks,
/// and the last picture of where the child stands (done out of all per subject, the tracing tiles) so that
/// a report can be made from the data folder alone. Kept in "history.json" beside the save file.
class PlayHistory {
public:
    static constexpr const char* FileName = "history.json";
    /// Days older than this many before today are dropped when the history is saved.
    static constexpr int KeptDays = 60;
    /// A file far past this is not one the app wrote.
    static constexpr size_t MaxFileBytes = 1024 * 1024;

    struct Day {
        int stickers = 0;
        double seconds = 0;
        /// The time limit's warning was given this day.
        bool warned = false;
        /// A grown-up lifted the limit for the rest of this day.
        bool lifted = false;
        bool operator==(const Day&) const = default;
    };
    struct Subject {
        std::string name;
        int done = 0;
        int all = 0;
        bool operator==(const Subject&) const = default;
    };
    /// One traced letter or number.
    struct Tile {
        std::string label;
        std::string group;
        /// Its completion tick.
        bool done = false;
        /// Best stars 0..3.
        int stars = 0;
        /// 0 never traced well, 1..3 how well: its stars, or 1 for a tick without stars.
        int Grade() const { return stars > 0 ? stars : (done ? 1 : 0); }
        bool operator==(const Tile&) const = default;
    };

    /// Days since 0001-01-01 of a date-time (its calendar day as the clock gave it).
    static int DayOf(DateTime when) { return static_cast<int>(when.Ticks() / DateTime::TicksPerDay); }
    /// "2027-01-03".
    static std::string DayName(int day);
    /// The day of "2027-01-03"; none for anything else.
    static std::optional<int> ParseDay(const std::string& name);

    Day& At(int day) { return days_[day]; }
    Day Get(int day) const;
    /// `count` days ending with `today`, oldest first (days without play are zero).
    std::vector<Day> Last(int today, int count) const;
    const std::map<int, Day>& days() const { return days_; }
    /// Drops the days before today - KeptDays + 1.
    void Trim(int today);

    std::vector<Subject> subjects;
    std::vector<Tile> tiles;

    std::string ToJson() const;
    /// None with `error` set when the text is not a history.
    static std::optional<PlayHistory> FromJson(const std::string& text, std::string& error);

    /// The history in `file`: an empty one when there is none; none, with `error` set, when a file there
    /// could not be read or is not a history.
    static std::optional<PlayHistory> Load(const std::filesystem::path& file, std::string& error);
    /// Written whole or not at all; false with `error` set.
    bool Save(const std::filesystem::path& file, std::string& error) const;

    bool operator==(const PlayHistory&) const = default;

    /// "2 h 5 min", "25 min": time played as a parent reads it.
    static std::string Duration(double seconds);
    /// The colour of a tile's grade 0..3 ("#RRGGBB"), the same in the app and in the report.
    static const char* GradeColour(int grade);
    /// The first day of the chart of `days` days that ends today.
    static constexpr int ChartDays = 28;

private:
    std::map<int, Day> days_;
};

}  // namespace tamsolo

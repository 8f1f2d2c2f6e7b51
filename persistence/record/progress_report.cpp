/*
 * Builds the progress page as one string, from the top down, with its style sheet inline. A single
 * pass over the days of the window fills the bar values, their labels and the two sums together,
 * so index i means the same day in each of them. The two charts, the totals and the table of days
 * are then written from those, followed by the subjects, the tracing tiles and the sticker count
 * of the record. Names, labels and groups pass through EscapeHtml on their way into the markup.
 */
#include "persistence/record/progress_report.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <sstream>

#include "persistence/record/play_history.h"
#include "persistence/record/prefs.h"

namespace tamsolo {

std::string EscapeHtml(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Each character of the input is looked at once and the output is never scanned again, so the
    // ampersands written here are not escaped a second time: "<b>" becomes "&lt;b&gt;". Bytes of
    // multi-byte UTF-8 characters fall to the default case and stay as they are.
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

namespace {

// One bar per day; each bar's title carries the day and the figure, for reading it exactly.
void Chart(std::ostringstream& out, const std::vector<double>& values, const std::vector<std::string>& labels,
           const std::string& colour) {
    // The largest value fills the chart's height. The floor of 1 keeps the division below defined
    // when no day has any play, and keeps a lone half minute at 50% rather than full height. The
    // values must not be empty, as the maximum is dereferenced, and there must be a label for
    // each.
    const double top = std::max(1.0, *std::max_element(values.begin(), values.end()));
    out << "<div class=\"chart\">";
    for (size_t i = 0; i < values.size(); ++i) {
        // With a top of 8, a value of 3 gives 37.5, which rounds to a height of 38%.
        const int height = static_cast<int>(std::lround(values[i] / top * 100));
        out << "<div class=\"bar\" title=\"" << EscapeHtml(labels[i]) << "\"><span style=\"height:" << height
            << "%;background:" << colour << "\"></span></div>";
    }
    out << "</div>\n";
}

}  // namespace

std::string ProgressReportHtml(const Prefs& record, const PlayHistory& history, int today) {
    // A none name and an empty one are treated alike: the title and the heading then read just
    // "Progress".
    const std::string name = record.playerName && !record.playerName->empty() ? *record.playerName : "";
    const auto days = history.Last(today, PlayHistory::ChartDays);
    // Both ends of the window count, hence the + 1: for a window of 28 days, a today of 100 gives
    // a first of 73. Entry i of the days is taken as day first + i, here and in the table below.
    const int first = today - PlayHistory::ChartDays + 1;
    std::vector<double> stickers, minutes;
    std::vector<std::string> stickerLabels, timeLabels;
    int stickerSum = 0;
    double secondSum = 0;
    for (size_t i = 0; i < days.size(); ++i) {
        const std::string day = PlayHistory::DayName(first + static_cast<int>(i));
        stickers.push_back(days[i].stickers);
        // The minutes only set the height of the bar; its label and the total are made from the
        // seconds, so nothing is lost to the division.
        minutes.push_back(days[i].seconds / 60);
        stickerLabels.push_back(day + ": " + std::to_string(days[i].stickers) + " stickers");
        timeLabels.push_back(day + ": " + PlayHistory::Duration(days[i].seconds));
        stickerSum += days[i].stickers;
        secondSum += days[i].seconds;
    }

    std::ostringstream out;
    out << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n<title>"
        << (name.empty() ? std::string("Progress") : "Progress of " + EscapeHtml(name)) << "</title>\n"
        << "<style>body{font-family:sans-serif;color:#3A2E5C;max-width:60em;margin:2em auto;padding:0 1em}"
           ".chart{display:flex;align-items:flex-end;height:8em;gap:2px;border-bottom:1px solid #888}"
           ".bar{flex:1;height:100%;display:flex;align-items:flex-end}.bar span{display:block;width:100%}"
           ".axis{display:flex;justify-content:space-between;font-size:80%}"
           "table{border-collapse:collapse}td,th{padding:.2em .8em;text-align:left}"
           ".tiles{display:flex;flex-wrap:wrap;gap:4px}.tile{width:2.2em;height:2.2em;line-height:2.2em;"
           "text-align:center;border-radius:.3em;font-weight:bold}</style></head><body>\n";
    out << "<h1>" << (name.empty() ? std::string("Progress") : "Progress of " + EscapeHtml(name))
        << "</h1>\n";
    out << "<p>Four weeks from " << PlayHistory::DayName(first) << " to " << PlayHistory::DayName(today)
        << ".</p>\n";
    // Writes to the same stream through its reference capture, so it has to be called right after
    // the chart it belongs to.
    const auto axis = [&] {
        out << "<div class=\"axis\"><span>" << PlayHistory::DayName(first) << "</span><span>"
            << PlayHistory::DayName(today) << "</span></div>\n";
    };
    out << "<h2>Stickers won per day</h2>\n<p id=\"stickers-total\">" << stickerSum
        << " stickers in four weeks.</p>\n";
    Chart(out, stickers, stickerLabels, "#FFB84D");
    axis();
    out << "<h2>Time played per day</h2>\n<p id=\"time-total\">" << PlayHistory::Duration(secondSum)
        << " in four weeks.</p>\n";
    Chart(out, minutes, timeLabels, "#4D96FF");
    axis();
    // The figures themselves, for a printed page: the days with play, newest first.
    out << "<h2>Days played</h2>\n<table id=\"days\">\n<tr><th>Day</th><th>Stickers</th><th>Time</th></tr>\n";
    // The index is signed because the loop runs down past 0 to end; an unsigned one would wrap
    // round instead.
    for (int i = static_cast<int>(days.size()) - 1; i >= 0; --i) {
        // A day is left out only when it has no sticker and under 30 seconds of play. One sticker
        // in 10 seconds still gets a row, and the seconds of a skipped day remain in the total
        // above.
        if (days[i].stickers == 0 && days[i].seconds < 30) continue;
        out << "<tr><td>" << PlayHistory::DayName(first + i) << "</td><td>" << days[i].stickers << "</td><td>"
            << PlayHistory::Duration(days[i].seconds) << "</td></tr>\n";
    }
    out << "</table>\n";
    out << "<h2>Done out of all</h2>\n<table>\n";
    for (const auto& s : history.subjects)
        out << "<tr><th>" << EscapeHtml(s.name) << "</th><td>" << s.done << " of " << s.all << "</td></tr>\n";
    out << "</table>\n";
    if (!history.tiles.empty()) {
        out << "<h2>Tracing</h2>\n<p>Grey: not traced yet; the deeper the green, the better traced.</p>\n"
               "<div class=\"tiles\">";
        for (const auto& t : history.tiles) {
            // The grade picks the background, and grade 3 also turns the text white. The title
            // goes by stars first, so a tile with 2 stars reads "2 stars" whether or not it is
            // marked done.
            const int grade = t.Grade();
            out << "<div class=\"tile\" style=\"background:" << PlayHistory::GradeColour(grade)
                << (grade == 3 ? ";color:#fff" : "") << "\" title=\"" << EscapeHtml(t.group) << " "
                << EscapeHtml(t.label) << ": "
                << (t.stars > 0 ? std::to_string(t.stars) + " stars" : (t.done ? "done" : "not yet")) << "\">"
                << EscapeHtml(t.label) << "</div>";
        }
        out << "</div>\n";
    }
    // This is the sum over the record's own array, not over the four weeks, so it can differ from
    // the total at the top. A none array leaves the line out, while an empty one gives 0.
    if (record.rewardVal) {
        const int all = std::accumulate(record.rewardVal->begin(), record.rewardVal->end(), 0);
        out << "<p id=\"stickers-owned\">Stickers kept: " << all << ".</p>\n";
    }
    out << "</body></html>\n";
    return out.str();
}

}  // namespace tamsolo

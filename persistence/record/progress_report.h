#pragma once

#include <string>

namespace tamsolo {

class Prefs;
class PlayHistory;

/// Text made safe to stand in HTML, in an element or in a quoted attribute.
std::string EscapeHtml(const std::string& text);

/// A self-contained HTML page of a child's progress for a parent to keep: stickers and time played per
/// day over the four weeks that end on `today` (a day of `PlayHistory::DayOf`), done out of all per
/// subject, and the tracing tiles.
std::string ProgressReportHtml(const Prefs& record, const PlayHistory& history, int today);

}  // namespace tamsolo

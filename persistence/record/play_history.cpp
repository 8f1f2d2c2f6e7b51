/*
 * Keeps play per day in a map from day number to that day's figures, and turns it into JSON text
 * and back. In memory the key is the day number, in the file the date that DayName makes of it,
 * and ParseDay leads back. Load passes a file's bytes to FromJson and Save writes what ToJson
 * gives, so those two must agree on the key names. A damaged day refuses the whole text, while a
 * damaged subject or tile is left out alone.
 */
#include "persistence/record/play_history.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/engine/data_file.h"

namespace tamsolo {

std::string PlayHistory::DayName(int day) {
    // Widened before multiplying, since the ticks of even a few days overflow an int. Day 0 is
    // 0001-01-01.
    const DateTime when(static_cast<int64_t>(day) * DateTime::TicksPerDay);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", when.Year(), when.Month(), when.Day());
    return buffer;
}

std::optional<int> PlayHistory::ParseDay(const std::string& name) {
    int y = 0, m = 0, d = 0;
    char tail = 0;
    // The length and the extra %c together hold the form: "2027-1-003" also has 10 characters, but
    // %2d stops after "00", %c takes the "3", and the result is 4 instead of 3.
    if (name.size() != 10 || std::sscanf(name.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3)
        return std::nullopt;
    const auto when = DateTime::FromParts(y, m, d);
    if (!when) return std::nullopt;
    return DayOf(*when);
}

// Rounds to whole minutes before splitting off the hours, so 3599 seconds give 60 minutes and "1 h
// 0 min", never "60 min". 7500 seconds give 125 minutes, "2 h 5 min".
std::string PlayHistory::Duration(double seconds) {
    const long minutes = std::lround(seconds / 60);
    if (minutes < 60) return std::to_string(minutes) + " min";
    return std::to_string(minutes / 60) + " h " + std::to_string(minutes % 60) + " min";
}

const char* PlayHistory::GradeColour(int grade) {
    // Grey for not yet, then ever deeper greens: readable for the common colour blindnesses by lightness.
    static const char* const colours[] = {"#DAD7E4", "#C2E5A0", "#6DBF5B", "#2E7D4F"};
    // Grades outside 0..3 are held to the nearest end, which keeps the index within the table.
    return colours[grade < 0 ? 0 : (grade > 3 ? 3 : grade)];
}

PlayHistory::Day PlayHistory::Get(int day) const {
    // Looks up with find because operator[], as At uses it, would add an empty day to the map and
    // so to the saved file.
    const auto it = days_.find(day);
    return it == days_.end() ? Day{} : it->second;
}

std::vector<PlayHistory::Day> PlayHistory::Last(int today, int count) const {
    std::vector<Day> out;
    // With today = 100 and count = 28 this runs from 73 to 100, both included. A count of 0 or
    // less gives an empty list.
    for (int day = today - count + 1; day <= today; ++day)
        out.push_back(Get(day));
    return out;
}

void PlayHistory::Trim(int today) {
    // With today = 100 the first day kept is 41, which leaves 41..100, 60 days. Days after today
    // stay. Save writes whatever the map holds, so trimming has to come before it.
    days_.erase(days_.begin(), days_.lower_bound(today - KeptDays + 1));
}

std::string PlayHistory::ToJson() const {
    nlohmann::json days = nlohmann::json::object();
    for (const auto& [day, d] : days_) {
        // Seconds are stored to one decimal, so 12.34 becomes 12.3 and a reloaded day may differ
        // slightly from the one in memory.
        nlohmann::json entry = {{"stickers", d.stickers}, {"seconds", std::round(d.seconds * 10) / 10}};
        // The marks are written only when set; Flag reads a missing one as false.
        if (d.warned) entry["warned"] = true;
        if (d.lifted) entry["lifted"] = true;
        days[DayName(day)] = entry;
    }
    nlohmann::json subjectList = nlohmann::json::array();
    for (const Subject& s : subjects)
        subjectList.push_back({{"name", s.name}, {"done", s.done}, {"all", s.all}});
    nlohmann::json tileList = nlohmann::json::array();
    for (const Tile& t : tiles)
        tileList.push_back({{"label", t.label}, {"group", t.group}, {"done", t.done}, {"stars", t.stars}});
    const nlohmann::json doc = {
        {"version", 1}, {"days", days}, {"subjects", subjectList}, {"tiles", tileList}};
    // dump throws when a name, label or group is not valid UTF-8.
    return doc.dump(1) + "\n";
}

namespace {
// A count read from outside: whole, at least 0, within int.
bool Count(const nlohmann::json& v, int& out) {
    // A number above the int64 range turns negative in the conversion and is refused as well. 3.0
    // is a floating-point value to the library and is refused; so is null.
    if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 1'000'000'000) return false;
    out = v.get<int>();
    return true;
}
bool Text(const nlohmann::json& v, const char* key, std::string& out) {
    const auto it = v.find(key);
    if (it == v.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}
bool Flag(const nlohmann::json& v, const char* key) {
    const auto it = v.find(key);
    return it != v.end() && it->is_boolean() && it->get<bool>();
}
}  // namespace

std::optional<PlayHistory> PlayHistory::FromJson(const std::string& text, std::string& error) {
    // The false turns exceptions off: bad text comes back as a discarded value.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    PlayHistory h;
    if (const auto days = doc.find("days"); days != doc.end()) {
        if (!days->is_object()) {
            error = "\"days\" is not an object";
            return std::nullopt;
        }
        for (const auto& [name, v] : days->items()) {
            const auto day = ParseDay(name);
            Day d;
            const auto seconds = v.is_object() ? v.value("seconds", nlohmann::json(0)) : nlohmann::json();
            if (!day || !v.is_object() || !Count(v.value("stickers", nlohmann::json(0)), d.stickers) ||
                !seconds.is_number() || !std::isfinite(seconds.get<double>()) || seconds.get<double>() < 0) {
                error = "day \"" + name + "\" is not a day of play";
                return std::nullopt;
            }
            // A day holds at most 86400 seconds, so larger times are cut to that.
            d.seconds = std::min(seconds.get<double>(), 24.0 * 3600);
            d.warned = Flag(v, "warned");
            d.lifted = Flag(v, "lifted");
            h.days_[*day] = d;
        }
    }
    // The picture of where the child stands is remade at every save: a damaged one is only dropped.
    if (const auto s = doc.find("subjects"); s != doc.end() && s->is_array()) {
        for (const auto& v : *s) {
            Subject subject;
            if (v.is_object() && Text(v, "name", subject.name) &&
                Count(v.value("done", nlohmann::json()), subject.done) &&
                Count(v.value("all", nlohmann::json()), subject.all)) {
                h.subjects.push_back(subject);
            }
        }
    }
    if (const auto t = doc.find("tiles"); t != doc.end() && t->is_array()) {
        for (const auto& v : *t) {
            Tile tile;
            if (v.is_object() && Text(v, "label", tile.label) &&
                Count(v.value("stars", nlohmann::json(0)), tile.stars)) {
                // The result is ignored on purpose: a tile without a group keeps an empty one.
                Text(v, "group", tile.group);
                tile.done = Flag(v, "done");
                tile.stars = std::min(tile.stars, 3);
                h.tiles.push_back(tile);
            }
        }
    }
    return h;
}

std::optional<PlayHistory> PlayHistory::Load(const std::filesystem::path& file, std::string& error) {
    DataFileRead read = ReadDataFile(file, MaxFileBytes);
    // No file yet is the normal first start, so it gives an empty history and leaves `error`
    // alone.
    if (read.status == DataFileRead::Status::Missing) return PlayHistory();
    if (!read) {
        error = read.error;
        return std::nullopt;
    }
    std::string why;
    auto history = FromJson(read.bytes, why);
    if (!history) error = file.string() + ": " + why;
    return history;
}

bool PlayHistory::Save(const std::filesystem::path& file, std::string& error) const {
    return WriteDataFileAtomically(file, ToJson(), error);
}

}  // namespace tamsolo

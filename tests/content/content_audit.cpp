/*
 * Turns whatever does not hold in the catalogue into text lines, appended to a list that the
 * helpers pass along. AuditCatalogue drives it: CheckStructure first tests the tables against each
 * other, then Walk recurses through the values and hands strings that begin with a known root to
 * CheckResource, which picks an extension and a decoder by prefix. A data file that parses is
 * walked in turn, so control loops between Walk and CheckResource until no new name turns up. The
 * members current, checked and tracingSeen carry the state of one such run and are set afresh at
 * its start, so an auditor can be used again but not for two runs at once.
 */
#include "tests/content/content_audit.h"

#include <SDL.h>
#include <SDL_image.h>
#include <sndfile.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace tamsolo {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Both bounds are allowed values: a gap of exactly 45 or 60 passes. Because 60 is less than twice
// 45, leaving out a point on a straight stroke (at least 90) is bound to show.
constexpr double kMinGap = 45.0;  // pixels between consecutive points of a stroke on the 1920 x 1080 canvas
constexpr double kMaxGap = 60.0;
// The size the stickers table must have, and the first value too high for a cost's sticker kind: 0
// to 4 are valid.
constexpr int kStickerKinds = 5;
// Rows of the main menu, and also the most colours a sub-menu is asked to have.
constexpr int kRows = 3;

// Searching backwards from position 0 leaves that one place to match, so the rest of a long string
// is not scanned.
bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// The size test has to come first: with a string shorter than the suffix the subtraction would
// wrap round to a huge offset and compare would throw.
bool EndsWith(const std::string& s, const char* suffix) {
    const std::string tail(suffix);
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Decides from the text alone, so a caption that happened to begin with one of these roots would
// be looked up as a file. The closing slash keeps "Audiobook" from counting as "Audio/".
bool IsResource(const std::string& s) {
    for (const char* root : {"Audio/", "Pictures/", "UI/", "Stickers/", "Assets/Images/", "Colouring/",
                             "Content/", "Activities/", "SubMenus/"}) {
        if (StartsWith(s, root)) return true;
    }
    return false;
}

// Parses with exceptions switched off, so bad syntax comes back as a discarded value and a false
// result. When the file cannot be opened, out keeps what it held.
bool ReadJson(const fs::path& file, json& out) {
    std::ifstream in(file);
    if (!in) return false;
    out = json::parse(in, nullptr, false);
    return !out.is_discarded();
}

// Three significant digits, not three decimals: 0.1 prints as "0.1", 7.0 as "7" and 1920 as
// "1.92e+03". The tests look for the short forms in the messages.
std::string Num(double v) {
    std::ostringstream s;
    s.precision(3);
    s << v;
    return s.str();
}

// Frees its surface at the end of the scope, so the early returns in AuditTracing and LoadPicture
// need no clean-up of their own; a null surface is allowed. A copy would free the same surface
// twice, so keep it a plain local.
struct Rgba {
    SDL_Surface* surface = nullptr;
    ~Rgba() { SDL_FreeSurface(surface); }
};

// Gives the caller a surface to free, or null when the file cannot be read, decoded or converted.
SDL_Surface* LoadRgba(const fs::path& file) {
    // Set up on the first call and remembered: if PNG support fails to start then, every later
    // call returns null too.
    static const bool ready = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    if (!ready) return nullptr;
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (raw == nullptr) return nullptr;
    // RGBA32 means the bytes lie in memory as red, green, blue, alpha whatever the machine's byte
    // order. AuditTracing relies on that when it reads alpha at offset 3.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return rgba;
}

}  // namespace

ContentAudit::ContentAudit(fs::path assetRoot, bool strictTemplates)
    : root(std::move(assetRoot)), strict(strictTemplates) {}

// Appends the extension to the text instead of replacing one, so a dot inside a resource name
// survives.
fs::path ContentAudit::File(const std::string& resource, const char* extension) const {
    return root / (resource + extension);
}

// The sizes are written on success alone; a null pointer means the caller does not want that one.
bool ContentAudit::LoadPicture(const fs::path& file, int* width, int* height) {
    Rgba pic{LoadRgba(file)};
    if (pic.surface == nullptr || pic.surface->w <= 0 || pic.surface->h <= 0) return false;
    if (width != nullptr) *width = pic.surface->w;
    if (height != nullptr) *height = pic.surface->h;
    return true;
}

// Reads the whole clip block by block and gathers peak and sum of squares on the way, so the
// length comes from samples really decoded and not from the header. stats is written only when
// true is returned.
bool ContentAudit::DecodeClip(const fs::path& file, ClipStats& stats) {
    SF_INFO info{};
    SNDFILE* snd = sf_open(file.c_str(), SFM_READ, &info);
    if (snd == nullptr) return false;
    // sf_read_double wants a count that is a multiple of the channels, hence 4096 frames times the
    // channel count. The max keeps the buffer from being empty, which would end the loop at once.
    std::vector<double> buffer(4096 * static_cast<size_t>(std::max(1, info.channels)));
    double peak = 0.0, sum = 0.0;
    sf_count_t samples = 0;
    for (;;) {
        const sf_count_t got = sf_read_double(snd, buffer.data(), static_cast<sf_count_t>(buffer.size()));
        // Zero stands for the end of the data and for a failed read alike; what came before it is
        // still measured.
        if (got <= 0) break;
        for (sf_count_t i = 0; i < got; ++i) {
            const double v = buffer[static_cast<size_t>(i)];
            peak = std::max(peak, std::abs(v));
            sum += v * v;
        }
        samples += got;
    }
    sf_close(snd);
    // Guards the divisions below: a clip with no samples would otherwise give a length of zero and
    // an RMS that is not a number.
    if (info.samplerate <= 0 || samples == 0) return false;
    // The samples of all channels are counted together, so they are divided by the channels first:
    // 44100 samples in stereo at 22050 Hz last 44100 / 2 / 22050 = 1 s.
    stats.seconds = static_cast<double>(samples) / std::max(1, info.channels) / info.samplerate;
    stats.peak = peak;
    stats.rms = std::sqrt(sum / static_cast<double>(samples));
    return true;
}

// A clip that does not decode gets that one line, since its zeroed figures would add false ones
// about length and silence. One that decodes can get both a length line and a silence line. The
// two limits themselves are allowed lengths.
std::vector<std::string> ContentAudit::AuditClip(const fs::path& file, double minSeconds, double maxSeconds) {
    std::vector<std::string> out;
    ClipStats s;
    if (!DecodeClip(file, s)) {
        out.push_back("clip " + file.string() + " does not decode");
        return out;
    }
    if (s.seconds < minSeconds || s.seconds > maxSeconds) {
        out.push_back("clip " + file.string() + " lasts " + Num(s.seconds) + " s, outside " +
                      Num(minSeconds) + ".." + Num(maxSeconds) + " s");
    }
    // -26 dBFS peak or -46 dBFS RMS: below either, nobody hears it over a phone speaker
    if (s.peak < 0.05 || s.rms < 0.005) {
        out.push_back("clip " + file.string() + " is silent (peak " + Num(s.peak) + ", rms " + Num(s.rms) +
                      ")");
    }
    return out;
}

// Forgets the previous run, so a resource reported then is reported again now. The catalogue is
// borrowed through current while the checks run, for CheckTemplate to look names up in, and let go
// before returning.
std::vector<std::string> ContentAudit::AuditCatalogue(const json& catalogue) {
    std::vector<std::string> out;
    current = &catalogue;
    checked.clear();
    tracingSeen.clear();
    CheckStructure(catalogue, out);
    Walk(catalogue, "catalogue", out);
    current = nullptr;
    return out;
}

// Builds a trail such as "catalogue/mainMenu/rows/0/0/img" as it descends, which the messages use
// to say where a name stood. Keys go into the trail but are not checked as resources themselves;
// numbers, booleans and nulls are passed over.
void ContentAudit::Walk(const json& node, const std::string& where, std::vector<std::string>& out) {
    if (node.is_object()) {
        for (const auto& [key, value] : node.items())
            Walk(value, where + "/" + key, out);
    } else if (node.is_array()) {
        for (size_t i = 0; i < node.size(); ++i)
            Walk(node[i], where + "/" + std::to_string(i), out);
    } else if (node.is_string()) {
        const std::string& s = node.get_ref<const std::string&>();
        if (IsResource(s)) CheckResource(s, where, out);
    }
}

// Makes two separate checks, so one name can yield two lines: the catalogue must describe the
// template in its activities or subMenus table, and its file must be there and parse. Templates do
// not go through the checked list, so each place that names a bad one gets its own line.
void ContentAudit::CheckTemplate(const std::string& resource, const std::string& where,
                                 std::vector<std::string>& out) {
    const bool activity = StartsWith(resource, "Activities/");
    if (current != nullptr) {
        const json& table = (*current)[activity ? "activities" : "subMenus"];
        if (!table.is_object() || !table.contains(resource)) {
            out.push_back(std::string(activity ? "activity " : "sub-menu ") + resource +
                          " is not described in the catalogue, named at " + where);
        }
    }
    const fs::path file = File(resource, ".json");
    if (!fs::exists(file)) {
        // Without strict an absent file is let pass in silence, but one that exists still has to
        // be valid JSON.
        if (strict)
            out.push_back("missing template " + resource + " (" + file.string() + "), named at " + where);
        return;
    }
    json parsed;
    if (!ReadJson(file, parsed))
        out.push_back("template " + resource + " is not valid JSON, named at " + where);
}

// The order of the tests matters: folders and templates leave early, before the list of names
// already checked, and the remaining names are sorted by prefix into clips, data files and
// pictures.
void ContentAudit::CheckResource(const std::string& resource, const std::string& where,
                                 std::vector<std::string>& out) {
    // A closing slash names a folder, such as a sub-menu's folderPath. It needs at least one
    // regular file directly inside; subfolders alone do not count.
    if (EndsWith(resource, "/")) {
        const fs::path dir = root / resource;
        const bool templates = StartsWith(resource, "Activities/") || StartsWith(resource, "SubMenus/");
        // The templates may not have been built yet when strict is off, so their folder may be
        // absent as well.
        if (templates && !strict) return;
        bool any = false;
        // Asked first because iterating over a folder that does not exist throws.
        if (fs::is_directory(dir)) {
            for (const auto& e : fs::directory_iterator(dir))
                any = any || e.is_regular_file();
        }
        if (!any) out.push_back("folder " + resource + " is missing or empty, named at " + where);
        return;
    }
    if (StartsWith(resource, "Activities/") || StartsWith(resource, "SubMenus/")) {
        CheckTemplate(resource, where, out);
        return;
    }
    if (std::find(checked.begin(), checked.end(), resource) != checked.end()) return;
    // Noted before the file is opened, which also ends the recursion when two data files name each
    // other. A bad resource is therefore reported once, with the first place that named it.
    checked.push_back(resource);

    // Under Colouring/ the last part decides: a name ending in "/page" is a JSON file, any other
    // is a picture.
    const bool data = StartsWith(resource, "Content/") ||
                      (StartsWith(resource, "Colouring/") && EndsWith(resource, "/page"));
    if (StartsWith(resource, "Audio/")) {
        const fs::path file = File(resource, ".ogg");
        ClipStats s;
        if (!fs::exists(file)) {
            out.push_back("missing clip " + resource + " (" + file.string() + "), named at " + where);
        } else if (!DecodeClip(file, s)) {
            out.push_back("clip " + resource + " does not decode, named at " + where);
        }
    } else if (data) {
        const fs::path file = File(resource, ".json");
        json parsed;
        if (!fs::exists(file)) {
            out.push_back("missing data file " + resource + " (" + file.string() + "), named at " + where);
        } else if (!ReadJson(file, parsed)) {
            out.push_back("data file " + resource + " is not valid JSON, named at " + where);
        } else {
            // The trail starts again from the data file's own name, so a problem inside it points
            // there and not at the catalogue entry.
            Walk(parsed, resource, out);
            if (StartsWith(resource, "Content/Tracing/")) {
                // Recorded once the file parses, whether or not its points pass, and once per file
                // thanks to the checked list.
                tracingSeen.push_back(resource);
                for (auto& p : AuditTracing(resource, parsed))
                    out.push_back(std::move(p));
            }
        }
    } else {
        // Whatever no earlier branch claimed is taken as a PNG picture.
        const fs::path file = File(resource, ".png");
        if (!fs::exists(file)) {
            out.push_back("missing picture " + resource + " (" + file.string() + "), named at " + where);
        } else if (!LoadPicture(file)) {
            out.push_back("picture " + resource + " does not decode, named at " + where);
        }
    }
}

// Gathers as many problems as it can and returns early just where the next step would have nothing
// to work on: no strokes, no picture, or a picture of another size. It needs root to find the
// picture but no running catalogue audit, so it can be called by itself.
std::vector<std::string> ContentAudit::AuditTracing(const std::string& resource, const json& t) {
    std::vector<std::string> out;
    auto fail = [&](const std::string& what) { out.push_back("tracing " + resource + ": " + what); };
    if (!t.contains("strokes") || !t["strokes"].is_array() || t["strokes"].empty()) {
        fail("has no strokes");
        return out;
    }
    const json canvas = t.value("canvas", json::array({1920, 1080}));
    const double cw = canvas[0].get<double>(), ch = canvas[1].get<double>();
    std::vector<std::pair<double, double>> flat;
    std::vector<size_t> starts;
    for (size_t s = 0; s < t["strokes"].size(); ++s) {
        const json& stroke = t["strokes"][s];
        if (!stroke.is_array() || stroke.empty()) {
            fail("stroke " + std::to_string(s) + " is empty");
            continue;
        }
        // The index in the flat list at which this stroke begins: strokes of 3 and 2 points give
        // starts 0 and 3. A stroke reported as empty adds no start.
        starts.push_back(flat.size());
        for (size_t i = 0; i < stroke.size(); ++i) {
            const double x = stroke[i][0].get<double>(), y = stroke[i][1].get<double>();
            // The first point of a stroke has no neighbour to measure from, so the jump between
            // two strokes is free. From the second on, flat.back() is the point before it in the
            // same stroke.
            if (i > 0) {
                const double gap = std::hypot(x - flat.back().first, y - flat.back().second);
                if (gap < kMinGap || gap > kMaxGap) {
                    fail("stroke " + std::to_string(s) + " point " + std::to_string(i) + " is " + Num(gap) +
                         " px from the one before, outside " + Num(kMinGap) + ".." + Num(kMaxGap));
                }
            }
            // The far edges are already outside: on the default canvas x = 1919.5 is on it and x =
            // 1920 is off.
            if (x < 0 || y < 0 || x >= cw || y >= ch) {
                fail("point (" + Num(x) + ", " + Num(y) + ") lies off the canvas");
            }
            flat.emplace_back(x, y);
        }
    }
    // The flat list is what the activity lays out; it must be the strokes in order.
    if (t.contains("points")) {
        // The sizes are compared first so that the loop cannot index past the end of points; it
        // stops at the first difference. The small tolerance absorbs rounding of the decimals.
        bool same = t["points"].size() == flat.size();
        for (size_t i = 0; same && i < flat.size(); ++i) {
            same = std::abs(t["points"][i][0].get<double>() - flat[i].first) < 1e-6 &&
                   std::abs(t["points"][i][1].get<double>() - flat[i].second) < 1e-6;
        }
        if (!same) fail("points are not the strokes' points in stroke order");
    }
    if (t.contains("strokeStarts") && t["strokeStarts"].get<std::vector<size_t>>() != starts) {
        fail("strokeStarts do not mark where each stroke begins");
    }
    if (!t.contains("picture") || !t.contains("pictureRect")) {
        fail("names no picture and rectangle");
        return out;
    }
    const std::string picture = t["picture"].get<std::string>();
    Rgba pic{LoadRgba(File(picture, ".png"))};
    if (pic.surface == nullptr) {
        fail("its picture " + picture + " is missing or does not decode");
        return out;
    }
    const json& r = t["pictureRect"];
    const double rx = r[0].get<double>(), ry = r[1].get<double>();
    // The size must match because the mapping below merely shifts by the rectangle's corner and
    // does not scale.
    if (r[2].get<int>() != pic.surface->w || r[3].get<int>() != pic.surface->h) {
        fail("pictureRect size differs from the picture's " + std::to_string(pic.surface->w) + "x" +
             std::to_string(pic.surface->h));
        return out;
    }
    // Each point must sit on the drawn figure, so the dots and the picture tell the same story.
    const auto* pixels = static_cast<const Uint8*>(pic.surface->pixels);
    for (size_t i = 0; i < flat.size(); ++i) {
        // From canvas to picture pixel: with the rectangle's left edge at 800, a point at x =
        // 900.4 falls on column 100.
        const int px = static_cast<int>(std::lround(flat[i].first - rx));
        const int py = static_cast<int>(std::lround(flat[i].second - ry));
        if (px < 0 || py < 0 || px >= pic.surface->w || py >= pic.surface->h) {
            fail("point " + std::to_string(i) + " lies outside the picture");
            continue;
        }
        // Rows are pitch bytes apart, which can be more than four times the width. With a pitch of
        // 400, column 10 of row 2 has its alpha at 2 * 400 + 10 * 4 + 3 = 843.
        const Uint8 alpha = pixels[py * pic.surface->pitch + px * 4 + 3];
        // Less than half opaque counts as off the figure, so the faint outer rim of a smoothed
        // edge does not pass.
        if (alpha < 128) fail("point " + std::to_string(i) + " lies off the drawn figure");
    }
    return out;
}

// Searches line by line, so the tuple has to stand on one line that begins with KINDS: KINDS =
// ("Trace", "Scroll") yields Trace and Scroll. A folder without a templates.py adds nothing,
// because reading from the unopened stream ends at once.
std::set<std::string> ContentAudit::GeneratedKinds(const fs::path& activitiesDir) {
    std::set<std::string> kinds;
    // The second pattern contains a bracket followed by a quote, which would end a plain raw
    // string, hence the re delimiter.
    const std::regex line(R"(^KINDS\s*=\s*\(([^)]*)\))"), name(R"re("([^"]+)")re");
    for (const auto& folder : fs::directory_iterator(activitiesDir)) {
        std::ifstream in(folder.path() / "templates.py");
        std::string text;
        std::smatch m;
        while (std::getline(in, text)) {
            if (!std::regex_search(text, m, line)) continue;
            // A copy with a name of its own, since the regex iterators keep pointing into the
            // string while the loop runs.
            const std::string names = m[1];
            for (std::sregex_iterator it(names.begin(), names.end(), name), end; it != end; ++it)
                kinds.insert((*it)[1]);
        }
    }
    return kinds;
}

// Checks how the tables agree with each other and leaves files to the rest, except for sub-menu
// activities. Lookups with [] on a const json need the key to be there, so the tables read here
// must be present in the catalogue.
void ContentAudit::CheckStructure(const json& c, std::vector<std::string>& out) {
    auto fail = [&](const std::string& what) { out.push_back("catalogue: " + what); };
    const json& stickers = c["stickers"];
    if (!stickers.is_array() || stickers.size() != kStickerKinds) {
        fail("needs " + std::to_string(kStickerKinds) + " sticker kinds");
    } else {
        for (size_t k = 0; k < stickers.size(); ++k) {
            if (stickers[k].value("kind", -1) != static_cast<int>(k))
                fail("sticker " + std::to_string(k) + " has another kind");
        }
    }
    // Without proper rows the cells cannot be matched to the other tables, so this ends the
    // structural checks, those of sub-menus and activities included.
    const json& rows = c["mainMenu"]["rows"];
    if (!rows.is_array() || rows.size() != kRows) {
        fail("the main menu needs " + std::to_string(kRows) + " rows");
        return;
    }
    const int count = c.value("activityCount", 0);
    const json& unlocked = c["unlockedActivity"];
    const json& costs = c["requiredResources"];
    if (!unlocked.is_array() || static_cast<int>(unlocked.size()) != count)
        fail("unlockedActivity needs activityCount entries");
    if (!costs.is_array() || static_cast<int>(costs.size()) != count)
        fail("requiredResources needs activityCount entries");
    std::set<int> seen;
    for (const json& row : rows) {
        for (const json& e : row) {
            const std::string id = e.value("id", "?");
            const int n = e.value("activityNumber", -1);
            // The range is tested before the insert, so seen holds valid, distinct numbers and
            // nothing else. A bad number also skips the checks below, which index tables by it.
            if (n < 0 || n >= count || !seen.insert(n).second) {
                fail("entry " + id + " has a missing, repeated or out-of-range activityNumber");
                continue;
            }
            if (e.value("titleName", "").empty()) fail("entry " + id + " has no caption");
            // Counts how many of the three keys are present, 0 to 3; their values are not looked
            // at.
            const int actions = static_cast<int>(e.contains("activity")) +
                                static_cast<int>(e.contains("subMenu")) +
                                static_cast<int>(e.contains("scene"));
            if (actions != 1)
                fail("entry " + id + " must start one activity, open one sub-menu or load one scene");
            // An entry that does not say whether it is unlocked counts as open, here and in the
            // cost check below.
            if (unlocked.is_array() && n < static_cast<int>(unlocked.size()) && unlocked[n].is_boolean() &&
                e.value("unlocked", true) != unlocked[n].get<bool>()) {
                fail("entry " + id + " disagrees with unlockedActivity");
            }
            // A missing or short cost table has been reported above; this avoids reading past its
            // end.
            if (!costs.is_array() || n >= static_cast<int>(costs.size())) continue;
            const json& r = costs[n];
            // An absent kind reads as -1 and an absent quantity as 0, so both fail the range test
            // that follows.
            const int k1 = r.value("resource1TypeVal", -1), k2 = r.value("resource2TypeVal", -1);
            if (k1 < 0 || k1 >= kStickerKinds || k2 < 0 || k2 >= kStickerKinds ||
                r.value("required1Quantity", 0) < 1 || r.value("required2Quantity", 0) < 1) {
                fail("cost of " + id + " names an unknown sticker kind or a quantity below 1");
            } else if (!e.value("unlocked", true) && k1 == k2) {
                // The unlock popup would test one count twice and could spend it below zero.
                fail("cost of locked " + id + " asks twice for one sticker kind");
            }
        }
    }
    // The numbers in seen are distinct and lie in 0..count-1, so having count of them proves that
    // none is left out.
    if (static_cast<int>(seen.size()) != count)
        fail("activity numbers do not cover 0.." + std::to_string(count - 1));

    for (const auto& [path, m] : c["subMenus"].items()) {
        // The titles decide how many buttons there are; the other lists run parallel to them and
        // may be longer but not shorter.
        const size_t n = m["btnTitle"].size();
        for (const char* key : {"btnImg", "activity", "btnVoice"}) {
            if (!m[key].is_array() || m[key].size() < n)
                fail("sub-menu " + path + " has fewer " + key + " than buttons");
        }
        // Two buttons need two colours, seven buttons need three.
        if (!m["imgColor"].is_array() || m["imgColor"].size() < std::min<size_t>(kRows, n)) {
            fail("sub-menu " + path + " needs a colour for every row that holds a button");
        }
        // The slash matters because the loop below joins folder and activity name as they are,
        // with nothing put between.
        const std::string folder = m.value("folderPath", "");
        if (folder.empty() || folder.back() != '/')
            fail("sub-menu " + path + " needs a folderPath ending in /");
        // These names come without their folder, so Walk cannot recognise them as resources and
        // they are checked here. The bounds are tested again because a short list was reported
        // above but did not stop the loop.
        for (size_t i = 0; i < n && m["activity"].is_array() && i < m["activity"].size(); ++i) {
            CheckTemplate(folder + m["activity"][i].get<std::string>(),
                          path + "/activity/" + std::to_string(i), out);
        }
    }
    // Read from the source tree once per process and shared by later audits.
    static const std::set<std::string> kinds = GeneratedKinds(fs::path(TAMSOLO_SOURCE_DIR) / "activities");
    for (const auto& [path, a] : c["activities"].items()) {
        const std::string kind = a.value("kind", "");
        if (kind == "Missing") {
            const size_t len = a["content"].size();
            const size_t options = a.value("options", 0);
            // There must be at least one item more than there are options, and never fewer than
            // three: 2 options need 3 items, 4 options need 5.
            if (options < 2 || len < std::max<size_t>(options + 1, 3))
                fail(path + " has too few options or items");
            if (a["buttonSounds"].size() < len)
                fail(path + " lacks a name clip for an item that can be asked");
        } else if (kind == "Intro") {
            if (a["pages"].empty() || a["pages"].size() != a["setRandomMainSpriteColor"].size()) {
                fail(path + " needs pages and one setRandomMainSpriteColor flag per page");
            }
        } else if (kind == "Scroll" || kind == "Reveal") {
            if (a[kind == "Scroll" ? "items" : "objects"].empty()) fail(path + " has nothing to show");
        } else if (!kinds.count(kind)) {
            fail(path + " has an unknown kind '" + kind + "'");
        }
    }
}

}  // namespace tamsolo

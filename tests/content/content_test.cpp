/*
 * Runs the content audit over the real assets in the source tree and then over small made-up or
 * damaged inputs, to show that it reports what is wrong. The real catalogue is loaded afresh by
 * each test that needs it, and the tests share nothing but constants and helpers, so they can run
 * in any order. Rules about voices, prices and total size, which the auditor does not cover, are
 * checked here directly. Problems are collected as lines and compared at the end, so that one run
 * shows them together.
 */
#include <sndfile.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/content/content_audit.h"

namespace tamsolo {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Points into the source tree, so the tests read the assets as they are checked in and do not
// depend on the working folder.
const fs::path kAssets = fs::path(TAMSOLO_SOURCE_DIR) / "assets";

// Strict when the build says so or when the variable is exactly "1"; other values, such as "true",
// leave it to the build setting.
bool StrictTemplates() {
    const char* env = std::getenv("TAMSOLO_STRICT_TEMPLATES");
    return TAMSOLO_CONTENT_STRICT_TEMPLATES != 0 || (env != nullptr && std::string(env) == "1");
}

// Uses EXPECT because ASSERT returns without a value and so does not compile here. A missing or
// malformed file gives a discarded value, which the caller has to test if it wants to stop there.
json LoadCatalogue() {
    std::ifstream in(kAssets / "Content" / "catalogue.json");
    EXPECT_TRUE(in.good()) << "assets/Content/catalogue.json is missing";
    return json::parse(in, nullptr, false);
}

// Joins the problems one to a line, for failure messages that can be read when the list is long.
std::string Lines(const std::vector<std::string>& problems) {
    std::string s;
    for (const auto& p : problems)
        s += "  " + p + "\n";
    return s;
}

TEST(Content, CatalogueNamesOnlyContentThatExistsAndLoads) {
    const json catalogue = LoadCatalogue();
    // A discarded value has no tables to look into, so the test must stop here and not go on to
    // the audit.
    ASSERT_FALSE(catalogue.is_discarded()) << "the catalogue is not valid JSON";
    ContentAudit audit(kAssets, StrictTemplates());
    const auto problems = audit.AuditCatalogue(catalogue);
    EXPECT_THAT(problems, IsEmpty()) << Lines(problems);
    // every traced figure's points went through the tracing audit on the way
    EXPECT_EQ(audit.TracingSeen().size(), 26u + 26u + 10u + 8u);
}

// Compares two sources: the kinds the generators name and the template files on disk. An activity
// whose kind has a generator must have a template that parses and holds no PlaceholderScreen
// component.
TEST(Content, EveryEntryOfABuiltKindOpensItsActivityNotAComingSoonPanel) {
    const std::set<std::string> built =
        ContentAudit::GeneratedKinds(fs::path(TAMSOLO_SOURCE_DIR) / "activities");
    // Guards against passing for nothing: if the generators were not found, the set would be empty
    // and the loop below would skip each entry.
    ASSERT_TRUE(built.count("Trace"));
    const json catalogue = LoadCatalogue();
    for (const auto& [path, entry] : catalogue["activities"].items()) {
        // Kinds without a generator may still show the placeholder, so they are left out.
        if (!built.count(entry.value("kind", ""))) continue;
        std::ifstream in(kAssets / (path + ".json"));
        ASSERT_TRUE(in.good()) << path;
        const json t = json::parse(in, nullptr, false);
        ASSERT_FALSE(t.is_discarded()) << path;
        // A template without components counts as having none, and passes.
        for (const auto& c : t.value("components", json::array()))
            EXPECT_NE(c.value("type", ""), "PlaceholderScreen") << path << " still says coming soon";
    }
}

// Every caption a child sees on a cell, a page or a strip comes with its voice (a child cannot read it):
// the problems, each naming where.
std::vector<std::string> UnvoicedCaptions(const json& cat) {
    std::vector<std::string> out;
    // Reports a text that is there while its voice is absent or empty. An absent or empty text
    // needs no voice, so optional captions can be left out of the catalogue.
    auto pair = [&](const json& o, const char* text, const char* voice, const std::string& where) {
        if (!o.value(text, std::string()).empty() && o.value(voice, std::string()).empty())
            out.push_back(where + ": \"" + o.value(text, std::string()) + "\" has no voice");
    };
    for (const auto& row : cat["mainMenu"]["rows"])
        for (const auto& e : row)
            pair(e, "titleName", "titleVoice", "cell " + e.value("id", std::string()));
    for (const auto& [path, sub] : cat["subMenus"].items()) {
        pair(sub, "mainTitle", "mainTitleVoice", path);
        // Binding the returned temporary to a const reference keeps it alive to the end of this
        // loop's body.
        const auto& voices = sub.value("btnVoice", json::array());
        // Runs over the titles and not the voices, so a list that is too short is caught: with
        // titles "Sea" and "Pets" and one voice, index 1 has none and "Pets" is reported.
        for (size_t i = 0; i < sub["btnTitle"].size(); ++i)
            if (i >= voices.size() || !voices[i].is_string() || voices[i].get<std::string>().empty())
                out.push_back(path + ": button \"" + sub["btnTitle"][i].get<std::string>() +
                              "\" has no voice");
    }
    for (const auto& [path, a] : cat["activities"].items()) {
        // A book opens on its first page, which says its name.
        const json& first = a.contains("pages") && !a["pages"].empty() ? a["pages"][0] : a;
        // One of three voices is enough: the activity's title, its start sound, or the title of
        // its first page. For an activity without pages, first is the activity itself and the last
        // test repeats the first.
        if (a.value("titleSound", std::string()).empty() && a.value("startSound", std::string()).empty() &&
            first.value("titleSound", std::string()).empty())
            out.push_back(path + ": says nothing as it opens");
        // An item that has a sound key is judged by it, even when it is empty; titleSound is
        // looked at only when that key is absent. A list the activity does not have counts as
        // empty.
        for (const char* list : {"pages", "items", "objects"})
            for (const auto& item : a.value(list, json::array()))
                pair(item, "caption", item.contains("sound") ? "sound" : "titleSound", path);
        // The quiz names its cards in buttonSounds, the pairs and the baskets in names.
        const json names = a.value("buttonSounds", a.value("names", json::array()));
        // Compares counts alone: two cards with one name are reported, while an empty name among
        // the right number is not.
        if (a.contains("content") && a["content"].size() != names.size())
            out.push_back(path + ": a quiz card without its name spoken");
    }
    return out;
}

// Checks the real catalogue first and then proves with a bad one that the helper can find
// something, since an empty result by itself would not show that.
TEST(Content, EveryCaptionAChildSeesHasItsVoice) {
    const json real = LoadCatalogue();
    EXPECT_THAT(UnvoicedCaptions(real), IsEmpty());
    // Each fault appears once: an empty voice for the cell, one voice for two buttons, a silent
    // page caption, and an activity with no opening sound and one name for two cards. Intro_x has
    // a titleSound, so it is reported for its page and not for its opening.
    const json bad = json::parse(R"({
        "mainMenu": {"rows": [[{"id": "a", "titleName": "Animals", "titleVoice": ""}]]},
        "subMenus": {"SubMenus/s": {"mainTitle": "Books", "mainTitleVoice": "v", "btnTitle": ["Sea", "Pets"],
                                    "btnVoice": ["v"]}},
        "activities": {"Activities/Intro_x": {"pages": [{"caption": "Cat", "titleSound": ""}], "titleSound": "v"},
                       "Activities/Missing_x": {"content": ["p", "q"], "buttonSounds": ["v"]}}})");
    // The matcher wants exactly these five in any order, so a false report about "Books" or "Sea",
    // which do have voices, would fail too.
    EXPECT_THAT(UnvoicedCaptions(bad),
                ::testing::UnorderedElementsAre(
                    HasSubstr("cell a"), HasSubstr("button \"Pets\""), HasSubstr("Intro_x: \"Cat\""),
                    HasSubstr("Missing_x: says nothing"), HasSubstr("Missing_x: a quiz card")));
}

// A first start opens at least half of the activities (a sub-menu's count as its buttons), and every
// locked cell costs at most three stickers of two kinds, so the next three activities a child plays
// (each gives at least one) can pay for it.
TEST(Content, AFirstStartOpensHalfTheActivitiesAndEveryPriceIsWithinThreeStickers) {
    const json cat = LoadCatalogue();
    size_t all = 0, open = 0;
    for (const auto& row : cat["mainMenu"]["rows"]) {
        for (const auto& e : row) {
            // A sub-menu weighs as many as it has activities, a single activity weighs one, and a
            // cell that loads a scene weighs nothing on either side of the comparison.
            const size_t n = e.contains("subMenu")
                                 ? cat["subMenus"][e["subMenu"].get<std::string>()]["activity"].size()
                             : e.contains("activity") ? 1
                                                      : 0;
            all += n;
            if (e["unlocked"].get<bool>()) open += n;
            // Prices matter for locked cells alone, so an open one is done once it has been
            // counted.
            if (e["unlocked"].get<bool>()) continue;
            // The cost table is indexed by the cell's activityNumber and not by its place in the
            // menu.
            const json& cost = cat["requiredResources"][e["activityNumber"].get<size_t>()];
            // Adds the cell's id to the failure messages below, which would otherwise show bare
            // numbers.
            SCOPED_TRACE(e["id"].get<std::string>());
            EXPECT_NE(cost["resource1TypeVal"], cost["resource2TypeVal"]);
            EXPECT_LE(cost["required1Quantity"].get<int>() + cost["required2Quantity"].get<int>(), 3);
        }
    }
    // Doubling avoids the rounding of an integer half: of 7 activities 3 open would pass against 7
    // / 2 = 3, but 6 is less than 7, so 4 are needed.
    EXPECT_GE(2 * open, all) << open << " of " << all << " activities are open on a first start";
}

// Mixes names that exist with names that do not, so it shows both that a missing resource is
// reported and that a present one is left alone.
TEST(Content, MissingPictureClipOrTemplateIsNamed) {
    // The tables agree with each other apart from one planted fault, the cost of b, which asks for
    // kind 2 twice. The third row is empty but has to be there, because the structural check wants
    // three rows and stops early without them.
    const json catalogue = json::parse(R"({
        "stickers": [{"kind": 0}, {"kind": 1}, {"kind": 2}, {"kind": 3}, {"kind": 4}],
        "activityCount": 2, "unlockedActivity": [true, false],
        "requiredResources": [{"resource1TypeVal": 0, "required1Quantity": 1, "resource2TypeVal": 1, "required2Quantity": 1},
                              {"resource1TypeVal": 2, "required1Quantity": 1, "resource2TypeVal": 2, "required2Quantity": 1}],
        "mainMenu": {"rows": [[{"id": "a", "titleName": "A", "img": "Pictures/Nowhere/ghost", "activityNumber": 0,
                                "unlocked": true, "activity": "Activities/Intro_ghost"}],
                              [{"id": "b", "titleName": "B", "img": "UI/next", "activityNumber": 1, "unlocked": false,
                                "subMenu": "SubMenus/ghost"}], []]},
        "subMenus": {},
        "activities": {"Activities/Intro_ghost": {"kind": "Intro", "setRandomMainSpriteColor": [false],
                       "pages": [{"mainImg": "Pictures/Animals/lion", "titleSound": "Audio/Voice/Words/ghost",
                                  "mainImgPressSound": "Audio/Sfx/ding"}]}}
    })");
    // Strict is needed here: without it the two absent template files would be let pass and two of
    // the expected lines would not come.
    ContentAudit audit(kAssets, /*strictTemplates=*/true);
    const auto problems = audit.AuditCatalogue(catalogue);
    // Both parts must be in one and the same line, which proves that the trail leads to the first
    // cell of the first row.
    EXPECT_THAT(problems, Contains(AllOf(HasSubstr("missing picture Pictures/Nowhere/ghost"),
                                         HasSubstr("rows/0/0/img"))));
    EXPECT_THAT(problems, Contains(HasSubstr("missing clip Audio/Voice/Words/ghost")));
    EXPECT_THAT(problems, Contains(HasSubstr("missing template Activities/Intro_ghost")));
    // SubMenus/ghost gives two lines, this one for the table that does not describe it and the
    // next for its absent file.
    EXPECT_THAT(problems, Contains(HasSubstr("sub-menu SubMenus/ghost is not described")));
    EXPECT_THAT(problems, Contains(HasSubstr("missing template SubMenus/ghost")));
    EXPECT_THAT(problems, Contains(HasSubstr("cost of locked b asks twice for one sticker kind")));
    // what does exist is not reported
    for (const auto& p : problems) {
        EXPECT_THAT(p, Not(HasSubstr("Pictures/Animals/lion"))) << p;
        EXPECT_THAT(p, Not(HasSubstr("Audio/Sfx/ding"))) << p;
        EXPECT_THAT(p, Not(HasSubstr("UI/next"))) << p;
    }
    // One picture, one clip, two templates, one undescribed sub-menu and one cost make six; a
    // different number means that something was reported twice or without cause.
    EXPECT_EQ(problems.size(), 6u) << Lines(problems);
}

// Works in a folder of its own under the temporary directory, where both files exist but hold
// plain text. The audit therefore gets past the check for a missing file and has to fail in the
// decoders.
TEST(Content, DamagedPictureOrClipIsNamed) {
    const fs::path root = fs::temp_directory_path() / "tamsolo_content_damaged";
    fs::create_directories(root / "Pictures");
    fs::create_directories(root / "Audio");
    for (const char* name : {"Pictures/broken.png", "Audio/broken.ogg"}) {
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before the audit reads it.
        std::ofstream(root / name) << "not what the name says";
    }
    // The stickers and rows are present because the structural check looks them up
    // unconditionally. Being empty they are reported, and the wrong number of rows stops that
    // check before it reads the other tables. The keys pictures and clips are arbitrary, since
    // Walk looks at string values under any key.
    const json catalogue = {{"stickers", json::array()},
                            {"mainMenu", {{"rows", json::array()}}},
                            {"pictures", {"Pictures/broken"}},
                            {"clips", {"Audio/broken"}}};
    ContentAudit audit(root, false);
    const auto problems = audit.AuditCatalogue(catalogue);
    // Looks for single lines and not for the whole list, because the empty tables add problems of
    // their own.
    EXPECT_THAT(problems, Contains(HasSubstr("picture Pictures/broken does not decode")));
    EXPECT_THAT(problems, Contains(HasSubstr("clip Audio/broken does not decode")));
    fs::remove_all(root);
}

// Every clip folder with the lengths its clips may have.
struct ClipFolder {
    const char* folder;
    // In seconds; a clip of exactly the shortest or longest length passes.
    double minSeconds;
    double maxSeconds;
};

// Empty on purpose: it ties the parameter type to the suite so that each folder runs as a test of
// its own.
class ClipFolders : public ::testing::TestWithParam<ClipFolder> {};

// Looks at the files on disk and not at the catalogue, so clips that no entry names are checked as
// well.
TEST_P(ClipFolders, EveryClipDecodesWithinItsLengthAndIsAudible) {
    const ClipFolder& f = GetParam();
    const fs::path dir = kAssets / f.folder;
    ASSERT_TRUE(fs::is_directory(dir)) << dir;
    std::vector<std::string> problems;
    int clips = 0;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        // Other files may lie beside the clips; they are neither checked nor counted.
        if (e.path().extension() != ".ogg") continue;
        ++clips;
        for (auto& p : ContentAudit::AuditClip(e.path(), f.minSeconds, f.maxSeconds))
            problems.push_back(p);
    }
    // Without this a folder with no clips in it would pass, having no problems to show.
    EXPECT_GT(clips, 0) << "no clips under " << dir;
    EXPECT_THAT(problems, IsEmpty()) << Lines(problems);
}

// The last part of the path becomes the test's name, giving Voice, Sfx and Music; the full path
// would not do because a test name may not contain a slash.
INSTANTIATE_TEST_SUITE_P(Content, ClipFolders,
                         ::testing::Values(ClipFolder{"Audio/Voice", 0.3, 6.0},
                                           ClipFolder{"Audio/Sfx", 0.05, 3.0},
                                           ClipFolder{"Audio/Music", 10.0, 180.0}),
                         [](const auto& param) { return fs::path(param.param.folder).filename().string(); });

// Writes a mono 22.05 kHz WAV of a 440 Hz tone (or silence) to a temporary file.
fs::path WriteTone(const std::string& name, double seconds, double amplitude) {
    // The name is part of the path, so cases with different names do not overwrite each other. The
    // caller has to delete the file.
    const fs::path file = fs::temp_directory_path() / ("tamsolo_content_" + name + ".wav");
    SF_INFO info{};
    info.samplerate = 22050;
    info.channels = 1;
    // The audit can read WAV although the assets are Ogg, because libsndfile goes by what a file
    // holds. At 16 bits an amplitude of 0.002 is still about 65 steps, so a whisper is not rounded
    // away to silence.
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* snd = sf_open(file.c_str(), SFM_WRITE, &info);
    EXPECT_NE(snd, nullptr);
    // One second gives 22050 samples, one for each frame, as there is a single channel.
    std::vector<double> samples(static_cast<size_t>(seconds * info.samplerate));
    for (size_t i = 0; i < samples.size(); ++i) {
        // The amplitude is the tone's peak, and its RMS is about 0.707 of that: 0.5 gives roughly
        // 0.354, far above the limit for silence.
        samples[i] =
            amplitude * std::sin(2.0 * 3.14159265358979 * 440.0 * static_cast<double>(i) / info.samplerate);
    }
    sf_write_double(snd, samples.data(), static_cast<sf_count_t>(samples.size()));
    // Has to come before the path is handed back, as closing completes the file for whoever opens
    // it next.
    sf_close(snd);
    return file;
}

TEST(Content, ClipAuditCatchesSilentShortAndLongClips) {
    struct Case {
        const char* name;
        double seconds;
        double amplitude;
        const char* expected;  // nullptr: no problem
    };
    // Each bad clip breaks one rule. The whisper is not zero, but its peak of 0.002 lies below
    // 0.05 and its RMS of about 0.0014 below 0.005. The short one at 0.1 s is under 0.3, and the
    // long one at 7 s is over 6.
    for (const Case& c : {Case{"fine", 1.0, 0.5, nullptr}, Case{"silent", 1.0, 0.0, "is silent"},
                          Case{"whisper", 1.0, 0.002, "is silent"}, Case{"short", 0.1, 0.5, "lasts 0.1 s"},
                          Case{"long", 7.0, 0.5, "lasts 7 s"}}) {
        const fs::path file = WriteTone(c.name, c.seconds, c.amplitude);
        const auto problems = ContentAudit::AuditClip(file, 0.3, 6.0);
        if (c.expected == nullptr) {
            EXPECT_THAT(problems, IsEmpty()) << c.name << "\n" << Lines(problems);
        } else {
            EXPECT_THAT(problems, Contains(HasSubstr(c.expected))) << c.name << "\n" << Lines(problems);
        }
        fs::remove(file);
    }
    // A path that does not exist is reported like a damaged file, since opening it fails in the
    // same way.
    EXPECT_THAT(ContentAudit::AuditClip(kAssets / "Audio" / "nothing-here.ogg", 0.3, 6.0),
                Contains(HasSubstr("does not decode")));
}

// A chain over the real "l" picture (a single straight stroke), altered to show each fault.
TEST(Content, TracingAuditCatchesBrokenChains) {
    std::ifstream in(kAssets / "Content" / "Tracing" / "lower_l.json");
    const json good = json::parse(in, nullptr, false);
    ASSERT_FALSE(good.is_discarded());
    // The changes below touch the points at 0, 1 and 2, and removing number 2 leaves a wide gap
    // only if another point follows it.
    ASSERT_GE(good["strokes"][0].size(), 4u);
    ContentAudit audit(kAssets, false);
    // The untouched file must pass, or a problem found below could have been there before the
    // change. The name given here serves the messages alone; the picture is found through the one
    // named in the data.
    EXPECT_THAT(audit.AuditTracing("lower_l", good), IsEmpty());

    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*change)(json&);
        const char* expected;
    };
    // On a straight stroke with gaps of 45 to 60, a skipped or swapped point leaves a gap of at
    // least 90, and a doubled one leaves a gap of 0. Swapping in the flat list leaves the strokes
    // intact, so that case can be caught only by comparing the two.
    const Case cases[] = {
        {"skipped point", [](json& t) { t["strokes"][0].erase(2); }, "px from the one before"},
        {"swapped points", [](json& t) { std::swap(t["strokes"][0][1], t["strokes"][0][2]); },
         "px from the one before"},
        {"doubled point",
         [](json& t) { t["strokes"][0].insert(t["strokes"][0].begin() + 1, t["strokes"][0][1]); },
         "px from the one before"},
        {"point off the figure",
         [](json& t) { t["strokes"][0].back()[0] = t["strokes"][0].back()[0].get<double>() + 50; },
         "off the drawn figure"},
        {"flat list out of step", [](json& t) { std::swap(t["points"][0], t["points"][1]); }, "stroke order"},
        {"no strokes", [](json& t) { t["strokes"] = json::array(); }, "has no strokes"},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy, so the changes do not pile up.
        json t = good;
        c.change(t);
        EXPECT_THAT(audit.AuditTracing("lower_l", t), Contains(HasSubstr(c.expected))) << c.name;
    }
}

// Adds up the sizes of the regular files in the whole tree, whether or not the catalogue names
// them, so a forgotten file counts too.
TEST(Content, AssetsStayWithinTheirBudget) {
    std::uintmax_t bytes = 0;
    for (const auto& e : fs::recursive_directory_iterator(kAssets)) {
        if (e.is_regular_file()) bytes += e.file_size();
    }
    // The installed tree stays under 40 MiB: the assets and the stripped programs (about 5 MiB).
    EXPECT_LE(bytes, 34u * 1024u * 1024u) << "assets/ holds " << bytes << " bytes";
}

}  // namespace
}  // namespace tamsolo

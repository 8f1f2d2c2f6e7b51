// The owl's tips name what the child sees: each thing a tip speaks of is on its kind's screen, drawn
// with the picture the words describe.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tamsolo {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kAssets = fs::path(TAMSOLO_SOURCE_DIR) / "assets";

// A file that cannot be opened or parsed gives a discarded value instead of an exception;
// is_object and contains are both false on it, so a caller can test for it.
json Load(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in, nullptr, false);
}

// Lower-cases and splits at whatever is not a letter: "The Arrow's tip" gives the, arrow, s, tip.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::string w;
    // The added space ends the last word; without it a line that stops on a letter would lose that
    // word.
    for (char c : line + " ") {
        if (std::isalpha(static_cast<unsigned char>(c))) {
            w += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (!w.empty()) {
            words.push_back(w);
            w.clear();
        }
    }
    return words;
}

// The sprite of the object at `path` (names from the template's root, without it), "" when none.
std::string SpriteAt(const json& object, const std::string& path) {
    // A path such as "Row/Gap" is taken one name at a time, each looked up among the children of
    // the object found so far.
    std::istringstream parts(path);
    const json* o = &object;
    for (std::string name; std::getline(parts, name, '/');) {
        // Where children share a name the last one wins, as the loop runs on after a match.
        const json* next = nullptr;
        if (o->contains("children"))
            for (const json& child : (*o)["children"])
                if (child.value("name", "") == name) next = &child;
        if (!next) return "";
        o = next;
    }
    if (!o->contains("components")) return "";
    // The first Image decides, even when it has no sprite of its own to give.
    for (const json& c : (*o)["components"])
        if (c.value("type", "") == "Image") return c.value("sprite", "");
    return "";
}

TEST(Tips, EachThingATipNamesIsOnItsScreenAsTheWordsSay) {
    struct Thing {
        const char* word;
        const char* path;
        const char* sprite;  // "" where any picture will do (the content's own)
    };
    struct Case {
        const char* tip;
        const char* screen;
        std::vector<Thing> things;
    };
    // Words are matched whole, so "picture" and "pictures" are different entries, and a tip
    // reworded from one to the other needs its row changed too.
    const std::vector<Case> cases = {
        {"trace",
         "Activities/Trace_upper_A",
         {{"ring", "Hint", "Activities/Art/trace_hint"},
          {"arrow", "Arrow", "Activities/Art/trace_arrow"},
          {"dots", "Points/Point_00", "Activities/Art/trace_point"}}},
        {"colouring",
         "Activities/Colour_butterfly",
         {{"colour", "Palette/Swatch_01", "UI/swatch"}, {"picture", "Picture/Regions/Region_01", ""}}},
        {"missing", "Activities/Missing_sizes", {{"gap", "Row/Gap", "UI/gap"}}},
        {"intro",
         "Activities/Intro_animals",
         {{"picture", "Pages/Page_00/Main", ""}, {"arrow", "NextBtn", "UI/next"}}},
        {"scroll", "Activities/Scroll_farm", {{"pictures", "Scroll/Viewport/Content/Item_00/Picture", ""}}},
        {"reveal",
         "Activities/Reveal_butterfly",
         {{"play", "PlayBtn", "UI/play"}, {"pictures", "Objects/Object_01", ""}}},
    };
    const json catalogue = Load(kAssets / "Content" / "catalogue.json");
    ASSERT_TRUE(catalogue.contains("tutorials"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        // Checked first, because operator[] on a const json must not be given a key that is
        // missing.
        ASSERT_TRUE(catalogue["tutorials"].contains(c.tip));
        const std::string line = catalogue["tutorials"][c.tip].value("text", "");
        const std::vector<std::string> words = Words(line);
        const json screen = Load(kAssets / (std::string(c.screen) + ".json"));
        ASSERT_TRUE(screen.is_object()) << c.screen;
        for (const Thing& t : c.things) {
            EXPECT_NE(std::find(words.begin(), words.end(), t.word), words.end())
                << "\"" << line << "\" does not name the " << t.word << " on " << c.screen;
            const std::string sprite = SpriteAt(screen, t.path);
            EXPECT_FALSE(sprite.empty()) << c.screen << " has no picture at " << t.path;
            // Reads the first character, which is the terminating zero for "", so such a row asks
            // only that some picture is there.
            if (*t.sprite) {
                EXPECT_EQ(sprite, t.sprite) << c.screen << ": the " << t.word << " at " << t.path;
            }
        }
    }
}

// A colour or shape a tip speaks of must be one the screen shows: these say what the marks look like.
TEST(Tips, NoTipDescribesAMarkByAColourOrShapeItDoesNotHave) {
    // Written in lower case because Words lowers the tip. Only whole words count, so "red" is not
    // found inside "scared".
    const std::vector<std::string> looks = {"green", "orange", "red", "blue", "yellow", "star", "circle"};
    const json catalogue = Load(kAssets / "Content" / "catalogue.json");
    // Goes through every tutorial in the catalogue, also those without a row in the test above.
    for (const auto& [kind, tip] : catalogue["tutorials"].items()) {
        const std::vector<std::string> words = Words(tip.value("text", ""));
        for (const std::string& look : looks)
            EXPECT_EQ(std::find(words.begin(), words.end(), look), words.end())
                << kind << ": \"" << tip.value("text", "") << "\" describes a mark as " << look;
    }
}

}  // namespace
}  // namespace tamsolo

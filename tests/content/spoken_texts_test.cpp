// Every word written on a child's screen has its voice: a SpokenText on the text, naming a clip that is
// there, said when the screen shows it unless the screen says that line itself.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tamsolo {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Clip names, and the resource names in the lists below, are paths from this folder without an
// extension.
const fs::path kAssets = fs::path(TAMSOLO_SOURCE_DIR) / "assets";

// Screens for the grown-up only, reached behind the gate or read before play (the consent), and the
// widget gallery, which no child reaches.
const std::set<std::string> kGrownUpScreens = {
    "Menues/Captions", "Menues/Children",    "Menues/Consent",     "Menues/ParentCheck",
    "Menues/GrownUps", "Menues/Levels",      "Menues/Privacy",     "Menues/ProgressHistory",
    "Menues/SetName",  "Menues/StartOver_1", "Menues/StartOver_2", "Menues/SureMenu",
    "Menues/TestAds",  "Scenes/Gallery",
};

// Words not said whenever their screen shows: the main menu's and the rest screen's buttons to the gate
// (said when pressed), and the kids world's name, which its menu cell says as it opens the world.
const std::set<std::string> kSaidWhenPressed = {
    "Menues/Rest:Rest/GrownUps/Label",
    "Screens/KidsWorldSelect:LevelSelect/Title",
    "Screens/MainMenu:MainMenu/TopBar/Rate/Label",
    "Screens/MainMenu:MainMenu/TopBar/Social/Label",
    "Screens/MainMenu:MainMenu/TopBar/MoreApps1/Label",
    "Screens/MainMenu:MainMenu/TopBar/MoreApps2/Label",
    "Screens/MainMenu:MainMenu/TopBar/GrownUps/Label",
};

// False for "" and "12", true for "3 cats". The cast to unsigned char is needed because isalpha is
// undefined for a negative char, such as a byte of UTF-8 may be.
bool HasLetter(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
}

// Returns the first component of that type, or null when there is none. The pointer reaches into
// the caller's document, so it holds only while that document lives unchanged.
const json* FindComponent(const json& object, const std::string& type) {
    if (!object.contains("components")) return nullptr;
    for (const json& c : object["components"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

// The fields may sit in a nested "fields" object or directly on the component, as in the small
// screens below. A text that is missing or not a string counts as "".
std::string TextOf(const json& text) {
    const json& fields = text.contains("fields") ? text["fields"] : text;
    return fields.contains("text") && fields["text"].is_string() ? fields["text"].get<std::string>() : "";
}

// Searches the values at every depth, whatever key they sit under, so a clip inside a nested list
// counts too. The whole string must equal the clip.
bool Names(const json& node, const std::string& clip) {
    if (node.is_string()) return node.get<std::string>() == clip;
    if (node.is_structured())
        for (const json& child : node)
            if (Names(child, clip)) return true;
    return false;
}

bool ClipExists(const fs::path& root, const std::string& clip) {
    return fs::exists(root / (clip + ".ogg")) || fs::exists(root / (clip + ".wav"));
}

// The screen's own components above a text (on its ancestors), which say a line themselves.
struct Checker {
    fs::path root;
    std::string file;
    std::vector<std::string> problems;

    // Goes depth first, with `above` as the stack of objects from the root down to here. Each call
    // pops what it pushed, so a sibling's components are not taken for an ancestor's.
    void Walk(const json& object, const std::string& path, std::vector<const json*>& above) {
        const std::string here =
            path.empty() ? object.value("name", "") : path + "/" + object.value("name", "");
        // The check comes before the push: with the text's own object in `above`, its SpokenText
        // would itself name the clip, and a line kept quiet on show would pass as said by the
        // screen.
        if (const json* text = FindComponent(object, "Text")) Check(object, *text, here, above);
        above.push_back(&object);
        if (object.contains("children"))
            for (const json& child : object["children"])
                Walk(child, here, above);
        above.pop_back();
    }

    // One text can add several problems, as the clip, the words and the moment of speaking are
    // tested in turn. A missing voice ends the check at once, since nothing is left to compare.
    void Check(const json& object, const json& text, const std::string& where,
               const std::vector<const json*>& above) {
        const std::string words = TextOf(text);
        // Filled at run time by the screen that says it, or a number beside its picture.
        if (!HasLetter(words)) return;
        const std::string at = file + ":" + where + " \"" + words + "\"";
        const json* spoken = FindComponent(object, "SpokenText");
        if (!spoken) {
            problems.push_back(at + " has no voice");
            return;
        }
        const std::string clip = spoken->value("clip", "");
        if (clip.empty() || !ClipExists(root, clip))
            problems.push_back(at + " names a clip that is not there: " + clip);
        // The comparison is exact, case and punctuation included, so a text changed alone is
        // reported until `words` follows it.
        if (spoken->value("words", "") != words) problems.push_back(at + " is spoken as other words");
        // When sayOnShow is left out it counts as true, and the line needs no other speaker.
        if (spoken->value("sayOnShow", true)) return;
        // The key is resource, colon, object path, as in "Menues/Rest:Rest/GrownUps/Label", so
        // renaming an object on that path takes the text off the list.
        bool screenSaysIt = kSaidWhenPressed.count(file + ":" + where) > 0;
        for (const json* o : above)
            if (o->contains("components") && Names((*o)["components"], clip)) screenSaysIt = true;
        if (!screenSaysIt) problems.push_back(at + " is not said when its screen shows it");
    }
};

// Takes a document with several roots under "objects", or one that is itself the single root. An
// object of neither shape gives no problems.
std::vector<std::string> UnspokenTexts(const json& document, const std::string& file, const fs::path& root) {
    Checker checker{root, file, {}};
    std::vector<const json*> above;
    if (document.contains("objects")) {
        for (const json& o : document["objects"])
            checker.Walk(o, "", above);
    } else if (document.contains("components") || document.contains("children")) {
        checker.Walk(document, "", above);
    }
    return checker.problems;
}

std::string Lines(const std::vector<std::string>& problems) {
    std::string s;
    for (const auto& p : problems)
        s += "  " + p + "\n";
    return s;
}

TEST(SpokenTexts, EveryWordOnAChildsScreenHasItsVoice) {
    std::vector<std::string> problems;
    int texts = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kAssets)) {
        if (entry.path().extension() != ".json") continue;
        // "Menues/Rest.json" becomes "Menues/Rest"; generic_string gives forward slashes on every
        // platform, as the lists' keys need.
        std::string resource = fs::relative(entry.path(), kAssets).replace_extension().generic_string();
        if (kGrownUpScreens.count(resource)) continue;
        std::ifstream in(entry.path());
        // With exceptions off, input that does not parse gives a discarded value, which is not an
        // object and so is passed over like a file whose root is an array.
        const json document = json::parse(in, nullptr, false);
        if (!document.is_object()) continue;
        const std::string dump = document.dump();
        // Counts files, not texts. The opening quote in the pattern keeps "SpokenText" from
        // matching.
        texts += dump.find("\"Text\"") != std::string::npos;
        for (std::string& p : UnspokenTexts(document, resource, kAssets))
            problems.push_back(std::move(p));
    }
    // Without this, a renamed Text component would leave nothing to check and the test would still
    // pass.
    EXPECT_GT(texts, 0) << "no template with a text was found under " << kAssets;
    EXPECT_TRUE(problems.empty()) << "texts a child cannot read and does not hear:\n" << Lines(problems);
}

// The checker itself, on small screens: each fault it must name, and what it must let pass.
TEST(SpokenTexts, CheckerNamesEachFault) {
    const std::string clip = "Audio/Voice/Words/home";
    ASSERT_TRUE(ClipExists(kAssets, clip));
    // Builds a root "S" with the listener on it and one child "Label" with the text, so the
    // listener is the text's ancestor and the path reads "S/Label".
    auto screen = [](json listener, json label) {
        return json{{"name", "S"},
                    {"components", json::array({listener})},
                    {"children", json::array({json{{"name", "Label"}, {"components", label}}})}};
    };
    const json text = {{"type", "Text"}, {"text", "Home"}};
    auto spoken = [&](json extra) {
        json c = {{"type", "SpokenText"}, {"clip", clip}, {"words", "Home"}};
        // `spoken({})` arrives as a null, not as an empty object, and update would throw on it.
        if (extra.is_object()) c.update(extra);
        return c;
    };
    const json plain = {{"type", "Canvas"}};
    const json sayer = {{"type", "Screen"}, {"voice", clip}};
    struct Case {
        const char* what;
        json document;
        const char* fault;  // "" when it passes
    };
    const std::vector<Case> cases = {
        {"a word without a voice", screen(plain, json::array({text})), "has no voice"},
        {"a word with its voice", screen(plain, json::array({text, spoken({})})), ""},
        {"a clip that is not there",
         screen(plain, json::array({text, spoken({{"clip", "Audio/Voice/Words/no_such"}})})), "not there"},
        {"the voice of other words", screen(plain, json::array({text, spoken({{"words", "Play"}})})),
         "other words"},
        {"kept quiet on show with no line of the screen's",
         screen(plain, json::array({text, spoken({{"sayOnShow", false}})})),
         "not said when its screen shows"},
        {"kept quiet on show where the screen says it",
         screen(sayer, json::array({text, spoken({{"sayOnShow", false}})})), ""},
        {"a number beside its picture", screen(plain, json::array({json{{"type", "Text"}, {"text", "12"}}})),
         ""},
        {"a text filled at run time", screen(plain, json::array({json{{"type", "Text"}, {"text", ""}}})), ""},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> found = UnspokenTexts(c.document, "Fixture", kAssets);
        if (std::string(c.fault).empty()) {
            EXPECT_TRUE(found.empty()) << c.what << ":\n" << Lines(found);
        } else {
            // Exactly one problem, so a fault must not set off a second message; it also stops the
            // test before found[0] is read from an empty list.
            ASSERT_EQ(found.size(), 1u) << c.what << ":\n" << Lines(found);
            EXPECT_NE(found[0].find(c.fault), std::string::npos) << c.what << ": " << found[0];
            EXPECT_NE(found[0].find("S/Label"), std::string::npos) << c.what << ": " << found[0];
        }
    }
}

}  // namespace
}  // namespace tamsolo

/*
 * Checks turning JSON text into described records and back. Entry and Document list their fields
 * in describe(), and JsonUtility matches these names with the keys of the text. Reading is all or
 * nothing: a document that fits replaces the whole record, while one that doesn't gives an error
 * and leaves the record as it was. The read cases are a table run through one parameterised test;
 * the write tests send a record out and read it back.
 */
#include "platform/services/json_utility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "tests/support/deep_json.h"
#include "tests/support/quiet_world.h"

namespace tamsolo {
namespace {

// The initial values matter: a key missing from the text leaves its field at these, so an entry
// with only a bundle gets index 0, delay 60 and show true.
struct Entry {
    std::string bundle;
    std::vector<int> positions;
    int index = 0;
    float delay = 60;
    bool show = true;

    static void describe(Type<Entry>& t) {
        t.field("bundle", &Entry::bundle)
            .field("positions", &Entry::positions)
            .field("index", &Entry::index)
            .field("delay", &Entry::delay)
            .field("show", &Entry::show);
    }
};

// Holds Entry records in a vector, so the cases also reach fields two levels down.
struct Document {
    std::vector<Entry> entries;
    std::string title = "untitled";

    static void describe(Type<Document>& t) {
        t.field("entries", &Document::entries).field("title", &Document::title);
    }
};

// For a case that must fail, the fields after ok are fillers that the test never reads.
struct ReadCase {
    const char* what;
    const char* text;
    bool ok;
    size_t entries;     // when ok
    const char* title;  // when ok
    int firstIndex;     // when ok and there is an entry
    float firstDelay;   // when ok and there is an entry
    bool firstShow;     // when ok and there is an entry
};

class JsonUtilityReadTest : public ::testing::TestWithParam<ReadCase> {
protected:
    test::QuietWorld world;  // the log is a world's
};

TEST_P(JsonUtilityReadTest, ReadsByFieldNameOrFailsLeavingTheRecordAlone) {
    const ReadCase c = GetParam();
    Document doc;
    // A marker that tells the outcomes apart: it must survive a failed read, and a successful one
    // must replace it even when the text has no title.
    doc.title = "before";
    Log::Capture log;
    JsonUtility::Result result = JsonUtility::FromJson(c.text, doc);
    ASSERT_EQ(static_cast<bool>(result), c.ok) << c.what << ": " << result.error;
    // In the case with a bad element deep inside, the title and the first entry are valid and come
    // before the fault, yet none of it may show up in doc.
    if (!c.ok) {
        EXPECT_FALSE(result.error.empty()) << c.what;
        EXPECT_EQ(doc.title, "before") << c.what;
        EXPECT_TRUE(doc.entries.empty()) << c.what;
        return;
    }
    EXPECT_TRUE(result.error.empty());
    EXPECT_EQ(log.Count(Log::Level::Error), 0u) << c.what;
    EXPECT_EQ(doc.title, c.title) << c.what;
    ASSERT_EQ(doc.entries.size(), c.entries) << c.what;
    // The empty object is read well but has no first entry to look at.
    if (c.entries > 0) {
        EXPECT_EQ(doc.entries[0].index, c.firstIndex) << c.what;
        EXPECT_FLOAT_EQ(doc.entries[0].delay, c.firstDelay) << c.what;
        EXPECT_EQ(doc.entries[0].show, c.firstShow) << c.what;
    }
}

// A server's document nested far past any real one: refused before anything walks it.
const std::string kDeepDocument = test::DeepJson(150000);
// Here the root is an ordinary object and the depth sits under a known key. ReadCase keeps only
// the c_str() pointer, so both strings live at namespace scope and stay valid while the cases run.
const std::string kDeepField = R"({"title": )" + test::DeepJson(150000, R"("t")") + "}";

// Numbers convert only when nothing is lost: 5 becomes 5.0 in a float and 3.0 becomes 3 in an int,
// but 1.5 for an int fails the whole document. Unknown keys are skipped, whereas a known key with
// the wrong type, null included, is an error.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonUtilityReadTest,
    ::testing::Values(
        ReadCase{"every key",
                 R"({"title":"t","entries":[{"bundle":"a","index":2,"delay":1.5,"show":false}]})", true, 1,
                 "t", 2, 1.5f, false},
        // A missing key gives the constructed value, not what the record held before the call.
        ReadCase{"missing keys", R"({"entries":[{"bundle":"a"}]})", true, 1, "untitled", 0, 60.f, true},
        ReadCase{"unknown keys", R"({"extra":{"x":1},"entries":[{"bundle":"a","future":[1]}],"title":"t"})",
                 true, 1, "t", 0, 60.f, true},
        ReadCase{"integral number into a float, whole float into an int",
                 R"({"title":"t","entries":[{"delay":5,"index":3.0}]})", true, 1, "t", 3, 5.f, true},
        ReadCase{"empty object", "{}", true, 0, "untitled", 0, 0, false},
        ReadCase{"an error page", "<html><body>502 Bad Gateway</body></html>", false, 0, "", 0, 0, false},
        ReadCase{"empty text", "", false, 0, "", 0, 0, false},
        ReadCase{"truncated", R"({"title":"t","entries":[{"bundle":)", false, 0, "", 0, 0, false},
        ReadCase{"array at the root", R"([{"title":"t"}])", false, 0, "", 0, 0, false},
        ReadCase{"number for a string", R"({"title":5})", false, 0, "", 0, 0, false},
        ReadCase{"fraction for an int", R"({"entries":[{"index":1.5}]})", false, 0, "", 0, 0, false},
        ReadCase{"string for a bool", R"({"entries":[{"show":"true"}]})", false, 0, "", 0, 0, false},
        ReadCase{"null for a string", R"({"title":null})", false, 0, "", 0, 0, false},
        ReadCase{"object for an array", R"({"entries":{"bundle":"a"}})", false, 0, "", 0, 0, false},
        ReadCase{"nested 150,000 deep", kDeepDocument.c_str(), false, 0, "", 0, 0, false},
        ReadCase{"a field nested 150,000 deep", kDeepField.c_str(), false, 0, "", 0, 0, false},
        ReadCase{"bad element deep inside",
                 R"({"title":"t","entries":[{"bundle":"a"},{"positions":[1,"2"]}]})", false, 0, "", 0, 0,
                 false}));

TEST(JsonUtilityWrite, WritesEveryFieldAndReadsBackTheSame) {
    Document doc;
    doc.title = "Grüße & \"quotes\"";
    // The values follow the order in which Entry declares its members. 0.25 is exact in a float,
    // so it equals the number parsed from the expected text.
    doc.entries.push_back({"org.example.app", {2, 5}, 1, 0.25f, false});
    const std::string text = JsonUtility::ToJson(doc);
    // Both sides are parsed before they are compared, so key order, spacing and the way characters
    // are escaped don't matter.
    EXPECT_EQ(Json::parse(text),
              Json::parse(
                  R"({"title":"Grüße & \"quotes\"","entries":[{"bundle":"org.example.app","positions":[2,5],)"
                  R"("index":1,"delay":0.25,"show":false}]})"));

    Document back;
    ASSERT_TRUE(JsonUtility::FromJson(text, back));
    ASSERT_EQ(back.entries.size(), 1u);
    EXPECT_EQ(back.title, doc.title);
    EXPECT_EQ(back.entries[0].bundle, "org.example.app");
    EXPECT_EQ(back.entries[0].positions, (std::vector<int>{2, 5}));
    EXPECT_FALSE(back.entries[0].show);
}

TEST(JsonUtilityWrite, BrokenTextSetInCodeIsReplacedNotThrown) {
    Document doc;
    // The byte 0xff never occurs in valid UTF-8, so this title can't be written as it stands.
    doc.title = std::string("bad \xff byte");
    std::string text;
    EXPECT_NO_THROW(text = JsonUtility::ToJson(doc));
    Document back;
    // Only that the text can be read is checked; the title can't come back the same, since its
    // broken byte was replaced.
    EXPECT_TRUE(JsonUtility::FromJson(text, back));
}

}  // namespace
}  // namespace tamsolo

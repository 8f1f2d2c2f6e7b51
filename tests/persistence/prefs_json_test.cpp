/*
 * Checks the text form of the save record in both directions. Printing is compared with exact
 * fragments, and escaped text is parsed back to the value it came from. Parsing is then tried on a
 * fixture with its whitespace removed, and on copies of a good fixture that each have one thing
 * broken. A refused text must give an error that names the field or the kind of fault.
 */
#include "persistence/record/prefs_json.h"

#include <gtest/gtest.h>

#include "test_support.h"
#include "tests/support/deep_json.h"

namespace tamsolo {
namespace {

std::string NameLine(const Prefs& prefs) {
    const std::string text = PrefsJson::Print(prefs);
    const size_t start = text.find("  \"playerName\": ");
    return text.substr(start, text.find('\n', start) - start);
}

TEST(PrefsJson, EscapesOnlyQuotesBackslashesAndControlCharacters) {
    Prefs prefs;
    // The zero byte is appended as a char because a string built from a literal stops at the first
    // zero. The DEL character, the slash and the two UTF-8 characters are there to be printed
    // unescaped.
    prefs.playerName = std::string("a\"b\\c\n\x01\x1f\x7f/\xc3\xa9\xe2\x82\xac") + '\0' + "z";
    EXPECT_EQ(NameLine(prefs),
              "  \"playerName\": \"a\\\"b\\\\c\\u000a\\u0001\\u001f\x7f/\xc3\xa9\xe2\x82\xac\\u0000z\",");
    const LoadResult parsed = PrefsJson::Parse(PrefsJson::Print(prefs));
    ASSERT_TRUE(parsed) << parsed.error;
    EXPECT_EQ(parsed.prefs->playerName, prefs.playerName);
}

TEST(PrefsJson, PrintsEveryValueShape) {
    Prefs prefs;
    // The smallest 32-bit value, written as a subtraction so that every literal fits in an int.
    prefs.goldCoins = -2147483647 - 1;
    prefs.rewardVal = std::vector<int32_t>{};
    prefs.productBought = std::vector<bool>{true};
    prefs.firstTimeOpenTime = DateTime(DateTime::MaxTicks, DateTime::Kind::Utc);
    // The top two bits of the binary form carry the kind and the lower 62 the ticks, so this reads
    // as 42 ticks, Local.
    prefs.lastNotificationFireTime = *DateTime::FromBinary((uint64_t{3} << 62) | 42);
    const std::string text = PrefsJson::Print(prefs);
    EXPECT_NE(text.find("\n  \"goldCoins\": -2147483648,\n"), std::string::npos);
    EXPECT_NE(text.find("\n  \"rewardVal\": [],\n"), std::string::npos);
    EXPECT_NE(text.find("\n  \"productBought\": [true],\n"), std::string::npos);
    EXPECT_NE(text.find("\"firstTimeOpenTime\": {\"ticks\": 3155378975999999999, \"kind\": \"Utc\"},\n"),
              std::string::npos);
    // The last field of the record: no comma follows it, and the outer brace closes right after.
    EXPECT_NE(text.find("\"lastNotificationFireTime\": {\"ticks\": 42, \"kind\": \"Local\"}\n}\n"),
              std::string::npos);
}

TEST(PrefsJson, ParsesAnyLayout) {
    std::string text = testing::ReadText(testing::FixturePath("name_ascii.json"));
    const LoadResult expected = PrefsJson::Parse(text);
    ASSERT_TRUE(expected) << expected.error;
    std::string compact;
    for (const char c : text) {
        // Spaces go even from inside strings, so the comparison below holds only while the
        // fixture's strings have none.
        if (c != '\n' && c != ' ') compact += c;
    }
    const LoadResult parsed = PrefsJson::Parse(compact);
    ASSERT_TRUE(parsed) << parsed.error;
    EXPECT_EQ(*parsed.prefs, *expected.prefs);
}

TEST(PrefsJson, RefusesWhatIsNotTheRecord) {
    const std::string good = testing::ReadText(testing::FixturePath("default.json"));
    // Changes the first occurrence only, so the date cases hit firstTimeOpenTime. If the fixture
    // no longer contains the searched text, replace throws instead of testing an unchanged record.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Several cases sit just past a limit: 2147483648 is one more than the largest 32-bit integer,
    // and 3155378976000000000 is one tick above DateTime::MaxTicks. Missing and unknown fields are
    // both refused, and a kind must match in letter case.
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {"", "not valid JSON"},
        {good.substr(0, good.size() - 3), "not valid JSON"},
        {"[1,2]", "one JSON object"},
        {replaced("  \"difficulty\": 0,\n", ""), "field \"difficulty\" is missing"},
        {replaced("\"difficulty\"", "\"dificulty\""), "unknown field \"dificulty\""},
        {replaced("\"gameAudio\": true", "\"gameAudio\": 1"), "field \"gameAudio\" should be true or false"},
        {replaced("\"goldCoins\": 0", "\"goldCoins\": 2147483648"),
         "field \"goldCoins\" should be a 32-bit integer"},
        {replaced("\"goldCoins\": 0", "\"goldCoins\": 1.5"),
         "field \"goldCoins\" should be a 32-bit integer"},
        {replaced("\"rewardVal\": [0,0", "\"rewardVal\": [0,true"),
         "field \"rewardVal\" should be an array of 32-bit"},
        {replaced("\"productBought\": [false", "\"productBought\": [0"),
         "field \"productBought\" should be an array of"},
        {replaced("\"playerName\": null", "\"playerName\": 5"),
         "field \"playerName\" should be a string or null"},
        {replaced("\"ticks\": 0, \"kind\": \"Unspecified\"", "\"ticks\": -1, \"kind\": \"Unspecified\""),
         "field \"firstTimeOpenTime\" should be"},
        {replaced("\"ticks\": 0, \"kind\": \"Unspecified\"",
                  "\"ticks\": 3155378976000000000, \"kind\": \"Utc\""),
         "field \"firstTimeOpenTime\" should be"},
        {replaced("\"kind\": \"Unspecified\"", "\"kind\": \"local\""),
         "field \"firstTimeOpenTime\" should be"},
        {replaced(", \"kind\": \"Unspecified\"", ""), "field \"firstTimeOpenTime\" should be"},
        {replaced("\"playerName\": null", "\"playerName\": \"\xff\""), "not valid JSON"},
        {replaced("\"playerName\": null", "\"playerName\": " + test::DeepJson(150000)),
         "nested deeper than 64 levels"},
    };
    for (const auto& c : cases) {
        const LoadResult parsed = PrefsJson::Parse(c.text);
        EXPECT_FALSE(parsed) << c.error;
        EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
    }
}

}  // namespace
}  // namespace tamsolo

/*
 * Checks that parsing and describing JSON stay bounded on hostile shapes. Text goes through
 * ParseJson, which gives either a value or an error message and refuses nesting past
 * kMaxJsonDepth. Values built in code never pass that limit, so DescribeJsonType is tested
 * separately on very deep and very long ones.
 */
#include "platform/engine/json_read.h"

#include <gtest/gtest.h>

#include "platform/engine/reflection.h"
#include "tests/support/deep_json.h"

namespace tamsolo {
namespace {

using test::DeepJson;

TEST(ParseJson, RefusesADocumentNestedPastTheLimitAndOnlyThat) {
    const struct {
        const char* what;
        std::string text;
        const char* error;  // empty: parses
    } cases[] = {
        {"at the limit", DeepJson(kMaxJsonDepth), ""},
        {"objects at the limit",
         std::string(kMaxJsonDepth - 1, '[') + "{\"a\": 1}" + std::string(kMaxJsonDepth - 1, ']'), ""},
        {"one past the limit", DeepJson(kMaxJsonDepth + 1), "nested deeper than 64 levels"},
        {"150,000 deep", DeepJson(150000), "nested deeper than 64 levels"},
        {"deep and never closed", std::string(100, '['), "nested deeper than 64 levels"},
        {"brackets inside strings", "[\"" + std::string(200, '[') + "\\\"" + std::string(200, '{') + "\"]",
         ""},
        {"wide but shallow",
         [] {
             // 5000 elements of the form [[]] and a last [] inside one array: over ten thousand
             // brackets, yet never more than three levels open at once. A check that counted
             // brackets without their closings would refuse it.
             std::string text = "[";
             for (int i = 0; i < 5000; ++i)
                 text += "[[]],";
             return text + "[]]";
         }(),
         ""},
        {"not JSON", "{\"a\": ", "not valid JSON"},
        {"a number past a double", "[1e99999]", "not valid JSON"},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto parsed = ParseJson(c.text, error);
        EXPECT_EQ(parsed.has_value(), *c.error == '\0') << c.what << ": " << error;
        if (*c.error) {
            EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
        }
    }
}

// A value built in code has no parser in front of it: describing it must not walk all of it.
TEST(DescribeJsonType, ShowsTheStartOfAValueWithoutWalkingAllOfIt) {
    // Built with a loop that steps into the newest child each time. Only the innermost array
    // grows, so the pointer to it stays valid.
    Json deep = Json::array();
    Json* at = &deep;
    for (int i = 0; i < 200000; ++i) {
        at->push_back(Json::array());
        at = &(*at)[0];
    }
    // Descriptions are cut to 40 characters: 37 brackets and three dots here, and a quote, 36
    // letters and three dots for the long string.
    EXPECT_EQ(detail::DescribeJsonType(deep), std::string(37, '[') + "...");
    EXPECT_EQ(detail::DescribeJsonType(Json(std::string(1 << 20, 'x'))), "\"" + std::string(36, 'x') + "...");
    // What fits is shown as written.
    const Json small = Json::parse(R"({"b": [1, 2.5, null], "a": "t\"x"})");
    EXPECT_EQ(detail::DescribeJsonType(small), small.dump());
    EXPECT_EQ(detail::DescribeJsonType(Json(true)), "true");
}

}  // namespace
}  // namespace tamsolo

/*
 * Checks how a list of promoted apps is cut in place: the count of entries dropped, the number
 * kept and their order.
 */
#include "persistence/server_prefs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tamsolo {
namespace {

// Entries named by one letter each: 'm' is the running app, any other letter another app.
TEST(KeepFirstPromotedApps, KeepsSixteenOtherAppsAndSeventeenEntriesAtMost) {
    const struct {
        const char* what;
        std::string entries;
        size_t kept;
    } cases[] = {
        {"a few", "abmc", 4},
        {"sixteen others and this app", "abcdefghmijklnopq", 17},
        {"one past sixteen others", std::string(17, 'a'), 16},
        {"this app first, then many", "m" + std::string(40, 'a'), 17},
        {"this app listed again and again", std::string(40, 'm') + "ab", 17},
        {"none", "", 0},
    };
    for (const auto& c : cases) {
        ServerPrefs prefs;
        for (const char letter : c.entries)
            prefs.cpData.push_back({letter == 'm' ? "me" : std::string(1, letter), "", "", "", nullptr});
        // For 17 times 'a' one entry is dropped, as 16 other apps may stay; for 40 times 'm'
        // followed by two others the limit of 17 entries applies and 25 are dropped. The running
        // app is named "me", so its first letter still matches the table.
        EXPECT_EQ(KeepFirstPromotedApps(prefs, "me"), c.entries.size() - c.kept) << c.what;
        ASSERT_EQ(prefs.cpData.size(), c.kept) << c.what;
        for (size_t i = 0; i < c.kept; ++i)
            EXPECT_EQ(prefs.cpData[i].appBundle.front(), c.entries[i]) << c.what;  // in order
    }
}

}  // namespace
}  // namespace tamsolo

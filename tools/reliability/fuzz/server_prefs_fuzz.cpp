// Fuzz target for the server configuration document: any text is either refused with a reason, leaving
// the record untouched, or read into records that write out and read back the same.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "persistence/server_prefs.h"
#include "platform/services/json_utility.h"
#include "tests/support/quiet_world.h"

namespace {
void Check(bool condition) {
    if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tamsolo::test::QuietWorld world;  // whose log keeps the refusals quiet
    const std::string text(reinterpret_cast<const char*>(data), size);
    tamsolo::ServerPrefs prefs;
    const std::string untouched = tamsolo::JsonUtility::ToJson(prefs);
    std::string error;
    if (!tamsolo::ParseServerPrefs(text, prefs, &error)) {
        Check(!error.empty());
        Check(tamsolo::JsonUtility::ToJson(prefs) == untouched);
        return 0;
    }
    const std::string written = tamsolo::JsonUtility::ToJson(prefs);
    tamsolo::ServerPrefs again;
    Check(tamsolo::ParseServerPrefs(written, again, &error));
    Check(tamsolo::JsonUtility::ToJson(again) == written);
    return 0;
}

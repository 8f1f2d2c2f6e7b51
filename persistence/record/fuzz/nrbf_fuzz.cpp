// Fuzz target for the save-file reader: any input must be either refused with a reason or read into a
// record that survives writing and reading back, in both the binary and the JSON form.

#include <cstdint>
#include <cstdlib>
#include <span>

#include "persistence/record/nrbf_reader.h"
#include "persistence/record/nrbf_writer.h"
#include "persistence/record/prefs_json.h"

namespace {

using namespace tamsolo;

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const LoadResult read = NrbfReader::Read(std::span<const uint8_t>(data, size));
    if (!read) {
        Check(!read.error.empty());
        return 0;
    }
    const Prefs& prefs = *read.prefs;

    const std::vector<uint8_t> written = NrbfWriter::Write(prefs);
    const LoadResult reread = NrbfReader::Read(written);
    Check(reread && *reread.prefs == prefs);

    // The JSON form has no room for the kind bits 3, which it shows as Local.
    Prefs plain = prefs;
    plain.firstTimeOpenTime = DateTime(prefs.firstTimeOpenTime.Ticks(), prefs.firstTimeOpenTime.GetKind());
    plain.lastNotificationFireTime =
        DateTime(prefs.lastNotificationFireTime.Ticks(), prefs.lastNotificationFireTime.GetKind());
    const std::string json = PrefsJson::Print(prefs);
    const LoadResult parsed = PrefsJson::Parse(json);
    Check(parsed && *parsed.prefs == plain);
    Check(PrefsJson::Print(*parsed.prefs) == json);
    return 0;
}

#pragma once

#include <cstddef>
#include <string>

#include "persistence/record/prefs.h"

namespace tamsolo {

/// What the app takes from a save file, in one place: the app's load and the save tool's write both ask
/// here, so the tool never writes a record that the app would set aside or find out of range, and both
/// say the same about it. The file's size limit is SaveFile::MaxFileSize.
class PrefsLimits {
public:
    /// Far more than the app has activities, sticker kinds or shop items.
    static constexpr size_t MaxArrayLength = 4096;

    /// Why the app cannot use the record at all (it keeps the file aside and starts a new record), or
    /// empty: an activity array is none.
    static std::string Unusable(const Prefs& prefs);

    /// The first value that lies outside what the app ever stores, or empty: a count below 0, a name
    /// longer than the name entry takes, an array longer than MaxArrayLength. The app keeps such a
    /// record as it is (nothing is lost) and says so.
    static std::string OutOfRange(const Prefs& prefs);
};

}  // namespace tamsolo

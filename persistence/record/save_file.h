#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "persistence/record/load_result.h"
#include "persistence/record/nrbf_records.h"
#include "persistence/record/prefs.h"
#include "platform/services/date_time.h"

namespace tamsolo {

/// The save file on disk. A save never leaves a half-written file: the record goes to a temporary file in
/// the same folder, which then replaces the old one in one rename. A file that cannot be used is kept
/// under another name rather than overwritten, so no progress is ever thrown away.
class SaveFile {
public:
    struct SaveOptions {
        /// Flush the data and the folder entry to the disk before returning (off only to measure).
        bool sync = true;
        std::string_view libraryName = nrbf::DefaultLibraryName;
        /// Refuse a record the app would set aside or find out of range (PrefsLimits), as the save tool
        /// does. The app's own saves keep whatever it holds, so a record it loaded is never lost.
        bool withinLimits = false;
    };

    struct SaveResult {
        std::string error;  // empty on success
        explicit operator bool() const { return error.empty(); }
    };

    /// What the start-up load makes of the file.
    struct Opened {
        enum class Source {
            Loaded,    // the file's record as it was
            Migrated,  // the file's record with its arrays fitted to the default lengths
            Created,   // no file: the default record, now also written
            Replaced,  // an unusable file: the default record, written after moving the file aside
            Unread,    // a file that could not be read, or moved aside: the default record, nothing written
        };
        Prefs prefs;
        Source source = Source::Created;
        std::string loadError;              // why the file could not be used
        std::filesystem::path damagedCopy;  // where the unusable file now is
        std::string saveError;              // a failed write of the default record
        std::string outOfRange;             // a loaded record's value the app never stores, kept as it is
    };

    /// Reads the record at `path`. `fileMissing` is set when there is no file at all, `fileUnread` when
    /// there is one that could not be read (it may be intact).
    static LoadResult Load(const std::filesystem::path& path);

    /// Replaces the file at `path` by `prefs` as a whole, or leaves it untouched and says why not: also
    /// when the file would be larger than a load takes, in the load's words.
    static SaveResult Save(const Prefs& prefs, const std::filesystem::path& path, const SaveOptions& options);
    static SaveResult Save(const Prefs& prefs, const std::filesystem::path& path) {
        return Save(prefs, path, {});
    }

    /// The start-up load: the file's record (fitted to `defaults` when it has fewer activities), or
    /// `defaults` written as the new file when there is none or it cannot be used; an unusable file is
    /// first renamed to "<name>.damaged-<date-time>". A file that cannot be read, or renamed, stays as it
    /// is and nothing is written (Source::Unread).
    static Opened LoadOrCreate(const std::filesystem::path& path, const Prefs& defaults,
                               const SaveOptions& options);
    static Opened LoadOrCreate(const std::filesystem::path& path, const Prefs& defaults) {
        return LoadOrCreate(path, defaults, {});
    }

    /// Renames `path` to "<name>.damaged-<date-time>" (with "-2", "-3", ... when taken) in its folder and
    /// returns the new path; on failure returns an empty path and sets `error`. The date-time is now
    /// unless given.
    static std::filesystem::path MoveAside(const std::filesystem::path& path, std::string& error);
    static std::filesystem::path MoveAside(const std::filesystem::path& path, DateTime when,
                                           std::string& error);

    /// Removes the temporary files of saves that never finished ("<name>.tmp-<pid>-<n>", left by a crash
    /// or a kill) next to `path`. Only for the one app that holds the data folder. Returns how many went.
    static int RemoveStaleTemporaries(const std::filesystem::path& path);

    /// The largest file taken for a save file; the record is well under a kilobyte.
    static constexpr size_t MaxFileSize = 16 * 1024 * 1024;
};

}  // namespace tamsolo

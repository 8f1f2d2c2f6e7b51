/*
 * Loads, saves and sets aside the record's file, reporting failures as text in the results. Save
 * builds all the bytes in memory, writes them to a temporary neighbour and renames that over the
 * target, so the old file stays whole until the new one is complete. LoadOrCreate sits on top: it
 * sorts the outcome of Load into missing, unread, usable or unusable, and only the missing and the
 * unusable case lead to a Save of the defaults. An unusable file has to be moved aside before that
 * Save, which would otherwise replace it.
 */
#include "persistence/record/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "persistence/record/nrbf_reader.h"
#include "persistence/record/nrbf_writer.h"
#include "persistence/record/prefs_limits.h"
#include "persistence/record/prefs_migration.h"
#include "platform/engine/data_file.h"
#include "platform/services/date_time.h"

namespace tamsolo {

namespace {

bool WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        // A write may take fewer bytes than asked: if 4096 of 10000 go out, the pointer moves on
        // by 4096 and the loop offers the other 5904. A call interrupted by a signal before it
        // wrote anything is simply repeated.
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    const auto parent = path.parent_path();
    // A bare file name has an empty parent path, which cannot be opened as a folder; "." stands
    // for the same place.
    return parent.empty() ? std::filesystem::path(".") : parent;
}

// Creates a fresh temporary file next to `path`; returns its descriptor or -1 with errno set.
int CreateTemporary(const std::filesystem::path& path, std::filesystem::path& temporary) {
    // Shared by all saves of the process, so two threads saving at once draw different numbers;
    // the process id in the name keeps other processes apart.
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = path;
        temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        // O_EXCL makes the open fail with EEXIST when the name is taken instead of writing into a
        // file that is already there. Only that error leads to another try with the next number.
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

LoadResult SaveFile::Load(const std::filesystem::path& path) {
    DataFileRead read = ReadDataFile(path, MaxFileSize);
    if (!read) {
        // With any other status both flags end up false, and LoadOrCreate then treats the file as
        // unusable and moves it aside.
        LoadResult result = LoadResult::Fail(std::move(read.error));
        result.fileMissing = read.status == DataFileRead::Status::Missing;
        result.fileUnread = read.status == DataFileRead::Status::Unreadable;
        return result;
    }
    LoadResult result = NrbfReader::Read(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(read.bytes.data()), read.bytes.size()));
    // A value out of range does not fail the load; the finding travels along with the record.
    if (result) result.outOfRange = PrefsLimits::OutOfRange(*result.prefs);
    return result;
}

SaveFile::SaveResult SaveFile::Save(const Prefs& prefs, const std::filesystem::path& path,
                                    const SaveOptions& options) {
    const std::vector<uint8_t> bytes = NrbfWriter::Write(prefs, options.libraryName);
    // In the order a load finds them.
    if (bytes.size() > MaxFileSize) return {DescribeTooLarge(path, bytes.size(), MaxFileSize)};
    if (options.withinLimits) {
        std::string why = PrefsLimits::Unusable(prefs);
        if (why.empty()) why = PrefsLimits::OutOfRange(prefs);
        if (!why.empty()) return {std::move(why)};
    }
    std::filesystem::path temporary;
    FileDescriptor fd(CreateTemporary(path, temporary));
    if (fd.get() < 0) return {DescribeFileError("create a temporary file for", path, errno)};
    const auto abandon = [&](const std::string& what) {
        // Taken before the unlink, which may set errno itself and hide the real cause.
        const int error = errno;
        ::unlink(temporary.c_str());
        return SaveResult{DescribeFileError(what, temporary, error)};
    };
    if (!WriteAll(fd.get(), bytes.data(), bytes.size())) return abandon("write");
    if (options.sync && ::fsync(fd.get()) != 0) return abandon("flush");
    // Closing can still report a failed write, so it comes before the rename, while the old file
    // is in place.
    if (fd.Close() != 0) return abandon("close");
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return {DescribeFileError("replace", path, error)};
    }
    if (options.sync) {
        // The rename itself is only durable once the folder is flushed too.
        const auto folder = FolderOf(path);
        FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        // EINVAL is let through because some file systems do not support flushing a folder. Any
        // other failure is returned as an error even though the rename has already happened, which
        // the message says.
        if (dir.get() < 0 || (::fsync(dir.get()) != 0 && errno != EINVAL)) {
            return {DescribeFileError("flush the folder", folder, errno) + " (the new record is in place)"};
        }
    }
    return {};
}

int SaveFile::RemoveStaleTemporaries(const std::filesystem::path& path) {
    const std::string prefix = path.filename().string() + ".tmp-";
    int removed = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(FolderOf(path), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        const std::string rest = name.substr(prefix.size());
        const size_t dash = rest.find('-');
        const auto digits = [](std::string_view t) {
            return !t.empty() && t.find_first_not_of("0123456789") == std::string_view::npos;
        };
        // For "save.tmp-412-7" the rest is "412-7" and both parts are digits, so it goes.
        // "save.tmp-old" has no dash in its rest and "save.tmp-412-7-1" has one too many, so both
        // stay.
        if (dash == std::string::npos || !digits(std::string_view(rest).substr(0, dash)) ||
            !digits(std::string_view(rest).substr(dash + 1)))
            continue;
        std::error_code removeError;
        if (it->is_regular_file(removeError) && std::filesystem::remove(it->path(), removeError)) ++removed;
    }
    return removed;
}

std::filesystem::path SaveFile::MoveAside(const std::filesystem::path& path, std::string& error) {
    return MoveAside(path, DateTime::Now(), error);
}

std::filesystem::path SaveFile::MoveAside(const std::filesystem::path& path, DateTime when,
                                          std::string& error) {
    const std::string stamp = when.ToFileNameString();
    for (int n = 1; n <= 1000; ++n) {
        std::filesystem::path aside = path;
        aside += ".damaged-" + stamp + (n == 1 ? "" : "-" + std::to_string(n));
        // The rename itself finds out whether the name is taken, so no other file can slip in
        // between a check and the move. EEXIST leads to the next suffix; any other error ends the
        // search.
        if (RenameNoReplace(path, aside)) return aside;
        if (errno != EEXIST) {
            error = DescribeFileError("rename", path, errno);
            return {};
        }
    }
    error = "cannot find a free name to move " + path.string() + " aside";
    return {};
}

SaveFile::Opened SaveFile::LoadOrCreate(const std::filesystem::path& path, const Prefs& defaults,
                                        const SaveOptions& options) {
    Opened opened;
    LoadResult loaded = Load(path);
    if (loaded.fileMissing) {
        opened.prefs = defaults;
        opened.source = Opened::Source::Created;
        opened.saveError = Save(defaults, path, options).error;
        return opened;
    }
    if (loaded.fileUnread) {
        // The file may well be intact: keep it, and run on the default record without writing it.
        opened.prefs = defaults;
        opened.source = Opened::Source::Unread;
        opened.loadError = std::move(loaded.error);
        return opened;
    }
    if (loaded.prefs) {
        // This and the unusable text are worked out first because the record is moved into Adopt
        // on the next lines.
        const bool same = !PrefsMigration::NeedsFitting(defaults, *loaded.prefs);
        std::string unusable = PrefsLimits::Unusable(*loaded.prefs);
        if (auto adopted = PrefsMigration::Adopt(defaults, std::move(*loaded.prefs))) {
            opened.prefs = std::move(*adopted);
            opened.source = same ? Opened::Source::Loaded : Opened::Source::Migrated;
            opened.outOfRange = std::move(loaded.outOfRange);
            return opened;
        }
        // Adopt gives none exactly when an activity array is missing, the same test Unusable
        // makes, so the text is not empty here.
        loaded.error = std::move(unusable);
    }
    opened.prefs = defaults;
    opened.source = Opened::Source::Replaced;
    opened.loadError = std::move(loaded.error);
    std::string error;
    opened.damagedCopy = MoveAside(path, error);
    if (opened.damagedCopy.empty()) {
        // The file is still under its own name, so returning before the Save is what keeps it from
        // being overwritten.
        opened.source = Opened::Source::Unread;
        opened.loadError += "; it could not be moved aside either (" + error + ")";
        return opened;
    }
    opened.saveError = Save(defaults, path, options).error;
    return opened;
}

}  // namespace tamsolo

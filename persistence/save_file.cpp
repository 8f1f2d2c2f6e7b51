/*
 * Reads, writes and sets aside a record file through plain POSIX calls. Save encodes the record
 * into a fresh temporary file and renames it over the target; Load checks the file's type and size
 * before handing its bytes to the reader. LoadOrCreate joins them at start-up: it loads and fits
 * the record to the defaults, or moves an unusable file aside before saving the defaults. The
 * helpers report failure through errno, so a caller has to read it before another system call
 * changes it.
 */
#include "persistence/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "persistence/nrbf_reader.h"
#include "persistence/nrbf_writer.h"
#include "persistence/prefs_migration.h"
#include "platform/services/date_time.h"

namespace tamsolo {

namespace {

std::string Describe(const std::string& what, const std::filesystem::path& path, int error) {
    return "cannot " + what + " " + path.string() + ": " + std::strerror(error);
}

// Closes the descriptor on every path out.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Save closes through this to see the result, which the destructor drops. Setting fd_ to -1
    // keeps the destructor from closing a number that may by then belong to another open file.
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// write may take only part of the data, so the loop moves on by what was taken: of 700 bytes with
// 500 written, the next call gets the last 200. A signal (EINTR) only repeats the call.
bool WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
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
    return parent.empty() ? std::filesystem::path(".") : parent;
}

// Creates a fresh temporary file next to `path`; returns its descriptor or -1 with errno set.
int CreateTemporary(const std::filesystem::path& path, std::filesystem::path& temporary) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The name is rebuilt from `path` for each attempt, for example "save.tmp-812-0", then
        // "save.tmp-812-1". The process id separates running processes, and the shared counter
        // separates threads and saves within one.
        temporary = path;
        temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        // O_EXCL makes creation fail when the name exists, so a file left by an earlier process
        // with the same id is skipped, not overwritten.
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Renames without replacing anything already at `to`.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the flag: check first (only this process writes the folder).
    struct stat info;
    // lstat does not follow links, so even a link to nothing counts as a taken name.
    if (::lstat(to.c_str(), &info) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

LoadResult SaveFile::Load(const std::filesystem::path& path) {
    // Non-blocking so that a named pipe in its place cannot hang the start-up.
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        LoadResult result = LoadResult::Fail(Describe("open", path, errno));
        // Only ENOENT counts as no file; a refused permission, for example, must not look like a
        // first start.
        result.fileMissing = errno == ENOENT;
        return result;
    }
    struct stat info;
    if (::fstat(fd.get(), &info) != 0) return LoadResult::Fail(Describe("inspect", path, errno));
    if (!S_ISREG(info.st_mode)) return LoadResult::Fail(path.string() + " is not a regular file");
    if (static_cast<uint64_t>(info.st_size) > MaxFileSize) {
        return LoadResult::Fail(path.string() + " is too large for a save file (" +
                                std::to_string(info.st_size) + " bytes)");
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(info.st_size));
    size_t filled = 0;
    for (;;) {
        // The file may have grown since fstat; read to its end, within the limit.
        if (filled == bytes.size()) {
            if (bytes.size() > MaxFileSize)
                return LoadResult::Fail(path.string() + " is too large for a save file");
            // This is also how the end is seen: a 700-byte file fills its buffer, grows it to 4796
            // and gets 0 from the next read. `filled` stays 700, so the unused zeros never reach
            // the reader.
            bytes.resize(bytes.size() + 4096);
        }
        const ssize_t got = ::read(fd.get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            return LoadResult::Fail(Describe("read", path, errno));
        }
        if (got == 0) break;
        filled += static_cast<size_t>(got);
    }
    return NrbfReader::Read(std::span<const uint8_t>(bytes.data(), filled));
}

SaveFile::SaveResult SaveFile::Save(const Prefs& prefs, const std::filesystem::path& path,
                                    const SaveOptions& options) {
    const std::vector<uint8_t> bytes = NrbfWriter::Write(prefs, options.libraryName);
    std::filesystem::path temporary;
    Fd fd(CreateTemporary(path, temporary));
    if (fd.get() < 0) return {Describe("create a temporary file for", path, errno)};
    const auto abandon = [&](const std::string& what) {
        // unlink may change errno, so the cause is kept first.
        const int error = errno;
        ::unlink(temporary.c_str());
        return SaveResult{Describe(what, temporary, error)};
    };
    if (!WriteAll(fd.get(), bytes.data(), bytes.size())) return abandon("write");
    // The data must reach the disk before the rename does; otherwise a power cut could leave the
    // final name on an empty or partial file.
    if (options.sync && ::fsync(fd.get()) != 0) return abandon("flush");
    if (fd.Close() != 0) return abandon("close");
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return {Describe("replace", path, error)};
    }
    if (options.sync) {
        // The rename itself is only durable once the folder is flushed too.
        const auto folder = FolderOf(path);
        Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        // EINVAL means the file system cannot flush folders, which is not counted as a failure.
        if (dir.get() < 0 || (::fsync(dir.get()) != 0 && errno != EINVAL)) {
            return {Describe("flush the folder", folder, errno) + " (the new record is in place)"};
        }
    }
    return {};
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
        if (RenameNoReplace(path, aside)) return aside;
        if (errno != EEXIST) {
            error = Describe("rename", path, errno);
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
    if (loaded.prefs) {
        // Compared before Adopt, because the move below hands the loaded record over and its
        // contents cannot be relied on afterwards.
        const bool same = PrefsMigration::isArrayStructureSame(defaults, *loaded.prefs);
        if (auto adopted = PrefsMigration::Adopt(defaults, std::move(*loaded.prefs))) {
            opened.prefs = std::move(*adopted);
            opened.source = same ? Opened::Source::Loaded : Opened::Source::Migrated;
            return opened;
        }
        // The file was read without an error, so the reason has to be supplied here for the
        // unusable-file steps below.
        loaded.error = "the record has no activity arrays";
    }
    opened.prefs = defaults;
    opened.source = Opened::Source::Replaced;
    opened.loadError = std::move(loaded.error);
    std::string error;
    // Must come before Save, whose rename would replace the old file and its contents.
    opened.damagedCopy = MoveAside(path, error);
    if (opened.damagedCopy.empty()) {
        opened.saveError = error + "; the file was left as it is";
        return opened;
    }
    opened.saveError = Save(defaults, path, options).error;
    return opened;
}

}  // namespace tamsolo

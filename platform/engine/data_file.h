#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tamsolo {

/// "cannot <what> <path>: <reason>", the one wording of a failed file call in the log.
std::string DescribeFileError(std::string_view what, const std::filesystem::path& path, int error);

/// "<path> is too large (<size> bytes, at most <maxBytes>)", the one wording of a file over its limit.
std::string DescribeTooLarge(const std::filesystem::path& path, uint64_t size, size_t maxBytes);

/// Owns a file descriptor and closes it on every path out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor();
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    /// Hands the descriptor over to the caller.
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    /// Closes now, returning what close() returned: a write may only fail there.
    int Close();

private:
    int fd_;
};

/// Files the app keeps in its data folder are outside input: anyone may have put a named pipe, a device
/// or a huge file in their place. These open without blocking, take only regular files and read no more
/// than a limit.
struct DataFileRead {
    enum class Status {
        Ok,
        Missing,     // no file at the path
        Unreadable,  // a file is there but could not be read (EACCES, EMFILE, EIO ...): it may be intact
        Refused,     // not a regular file, or larger than the limit
    };
    Status status = Status::Missing;
    std::string bytes;
    std::string error;  // what went wrong, naming the path

    explicit operator bool() const { return status == Status::Ok; }
};

/// Reads the whole regular file at `path` when it holds at most `maxBytes`.
DataFileRead ReadDataFile(const std::filesystem::path& path, size_t maxBytes);

/// Renames without replacing anything already at `to` (false with errno EEXIST then).
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);

/// Where a file is moved aside: "<path><what>-<local time>", numbered ("-2", "-3", ...) when that is
/// taken, so two in one second keep both.
std::filesystem::path AsidePath(const std::filesystem::path& path, std::string_view what);

/// Replaces `path` with `text` so that a crash leaves the old file or the new one: a temporary file in
/// the same folder, written, synced and renamed over it, then the folder synced. False with `error`
/// (naming the path) when it could not; the old file is then as it was.
bool WriteDataFileAtomically(const std::filesystem::path& path, std::string_view text, std::string& error);

/// Opens a regular file for writing (created when missing; appended to or emptied), refusing a pipe or
/// a device without waiting on it. Returns the descriptor (close-on-exec), or -1 with `error` set.
/// A symbolic link at the path is never written through: it is renamed to "<path>.link" (numbered when
/// that is taken) and a new file made in its place; `setAside` then says so, for the caller's log, and
/// is empty otherwise.
int OpenDataFileForWrite(const std::filesystem::path& path, bool append, std::string& error,
                         std::string& setAside);

}  // namespace tamsolo

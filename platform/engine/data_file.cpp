/*
 * Reads and writes whole files through POSIX descriptors, giving failures back as a status or
 * return value with a message. Reading and opening for write share one check that the opened
 * descriptor is a regular file, made after the open so that it judges the very file in use. The
 * atomic writer instead fills a temporary neighbour and renames it over the target. Several
 * helpers pass their result on through errno, so no other system call may come between a failure
 * and the reading of errno.
 */
#include "platform/engine/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace tamsolo {

std::string DescribeFileError(std::string_view what, const std::filesystem::path& path, int error) {
    return "cannot " + std::string(what) + " " + path.string() + ": " + std::strerror(error);
}

std::string DescribeTooLarge(const std::filesystem::path& path, uint64_t size, size_t maxBytes) {
    return path.string() + " is too large (" + std::to_string(size) + " bytes, at most " +
           std::to_string(maxBytes) + ")";
}

FileDescriptor::~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
}

int FileDescriptor::Close() {
    const int result = ::close(fd_);
    // Forgotten even when close fails, since the number may already belong to another file and the
    // destructor must not close it again.
    fd_ = -1;
    return result;
}

namespace {

// Refuses what is not a regular file; the descriptor was opened with O_NONBLOCK, which is cleared for a
// regular file so later writes behave as usual.
DataFileRead::Status CheckRegular(int fd, const std::filesystem::path& path, struct stat& info,
                                  std::string& error) {
    if (::fstat(fd, &info) != 0) {
        error = DescribeFileError("inspect", path, errno);
        return DataFileRead::Status::Unreadable;
    }
    if (!S_ISREG(info.st_mode)) {
        error = path.string() + " is not a regular file";
        return DataFileRead::Status::Refused;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return DataFileRead::Status::Ok;
}

}  // namespace

DataFileRead ReadDataFile(const std::filesystem::path& path, size_t maxBytes) {
    DataFileRead result;
    // O_NONBLOCK keeps a pipe from holding up the open before CheckRegular can refuse it, and
    // O_NOCTTY keeps a terminal from becoming the controlling one.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) {
        const int error = errno;
        result.status = error == ENOENT ? DataFileRead::Status::Missing : DataFileRead::Status::Unreadable;
        // A folder or a dangling name in the file's place is not a file that might be intact.
        if (error == EISDIR || error == ELOOP || error == ENOTDIR)
            result.status = DataFileRead::Status::Refused;
        result.error = DescribeFileError("open", path, error);
        return result;
    }
    struct stat info;
    result.status = CheckRegular(fd.get(), path, info, result.error);
    if (result.status != DataFileRead::Status::Ok) return result;
    // Checked before the buffer is sized, so an oversized file costs no memory.
    if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        result.status = DataFileRead::Status::Refused;
        result.error = DescribeTooLarge(path, static_cast<uint64_t>(info.st_size), maxBytes);
        return result;
    }
    result.bytes.resize(static_cast<size_t>(info.st_size));
    size_t filled = 0;
    for (;;) {
        // The file may have grown since fstat; read to its end, within the limit.
        if (filled == result.bytes.size()) {
            // The buffer may grow to one byte past the limit, and only a file that fills that byte
            // is too large. With maxBytes 10000 and a file of 10000 bytes, the buffer grows to
            // 10001 and the next read returns 0, so the file is accepted; one byte more fills it
            // and is refused.
            if (result.bytes.size() >= maxBytes + 1) {
                result.status = DataFileRead::Status::Refused;
                result.error =
                    path.string() + " is too large (at most " + std::to_string(maxBytes) + " bytes)";
                result.bytes.clear();
                return result;
            }
            result.bytes.resize(std::min(result.bytes.size() + 4096, maxBytes + 1));
        }
        const ssize_t got = ::read(fd.get(), result.bytes.data() + filled, result.bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            result.status = DataFileRead::Status::Unreadable;
            result.error = DescribeFileError("read", path, errno);
            result.bytes.clear();
            return result;
        }
        if (got == 0) break;
        filled += static_cast<size_t>(got);
    }
    // Drops the unused tail left by the last growth, or by a file that shrank after fstat.
    result.bytes.resize(filled);
    return result;
}

// On failure errno tells why, and EEXIST means that the target name is taken; MoveLinkAside
// depends on that to try its next name.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifndef __EMSCRIPTEN__  // the browser's file system has no renameat2: the check below serves
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
#endif
    // A file system without the flag: check first (only this process writes the folder).
    struct stat info;
    if (::lstat(to.c_str(), &info) == 0) {
        // Set by hand because lstat succeeded, so that both ways of renaming report a taken name
        // alike.
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

namespace {
// Moves the link at `path` to the first free "<path>.link[-n]"; false with `error` set when it cannot.
bool MoveLinkAside(const std::filesystem::path& path, std::string& error, std::string& setAside) {
    for (int n = 1; n <= 100; ++n) {
        std::filesystem::path aside = path;
        // The first try has no number and the second is "-2", giving "save.link", then
        // "save.link-2".
        aside += n == 1 ? std::string(".link") : ".link-" + std::to_string(n);
        if (RenameNoReplace(path, aside)) {
            setAside = path.string() + " was a symbolic link; it is moved aside to " + aside.string() +
                       " and a new file started";
            return true;
        }
        // Only a taken name is worth another try; any other error would meet the next name too.
        if (errno != EEXIST) break;
    }
    error = DescribeFileError("move aside the symbolic link", path, errno);
    return false;
}
}  // namespace

// Returns a descriptor that the caller must close, or -1 with error set. O_NOFOLLOW makes a link
// at the path fail with ELOOP, so nothing is written through it; the link is moved aside and the
// open tried once more. A non-empty setAside tells the caller that this happened, even if a later
// step fails.
int OpenDataFileForWrite(const std::filesystem::path& path, bool append, std::string& error,
                         std::string& setAside) {
    setAside.clear();
    const int mode =
        O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | (append ? O_APPEND : 0);
    int opened = ::open(path.c_str(), mode, 0644);
    if (opened < 0 && errno == ELOOP) {
        if (!MoveLinkAside(path, error, setAside)) return -1;
        opened = ::open(path.c_str(), mode, 0644);
    }
    FileDescriptor fd(opened);
    if (fd.get() < 0) {
        // A pipe with no reader answers ENXIO at once rather than blocking.
        error = DescribeFileError("open", path, errno);
        return -1;
    }
    struct stat info;
    if (CheckRegular(fd.get(), path, info, error) != DataFileRead::Status::Ok) return -1;
    // Emptied here rather than by O_TRUNC, so nothing is cut before the file has passed
    // CheckRegular.
    if (!append && ::ftruncate(fd.get(), 0) != 0) {
        error = DescribeFileError("empty", path, errno);
        return -1;
    }
    return fd.release();
}

namespace {
// One write may take only part of the text, so it goes on from where the last one ended; an
// interrupted call is repeated.
bool WriteAll(int fd, std::string_view text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}
}  // namespace

std::filesystem::path AsidePath(const std::filesystem::path& path, std::string_view what) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path aside = path;
    aside += std::string(what) + "-" + stamp;
    std::error_code ec;
    // Names made within the same second share a stamp, so the later ones get "-2", "-3" and so on.
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
        aside = path;
        aside += std::string(what) + "-" + stamp + "-" + std::to_string(n);
    }
    return aside;
}

bool WriteDataFileAtomically(const std::filesystem::path& path, std::string_view text, std::string& error) {
    const std::filesystem::path folder = path.parent_path();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::filesystem::path temp = path;
    // Placed in the target's own folder because rename cannot cross file systems; the process id
    // keeps two running programs off each other's temporary file.
    temp += ".tmp-" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = temp.string() + ": " + std::strerror(errno);
        return false;
    }
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    // Saved because the close below may overwrite errno; the message uses this value when writing
    // failed and the newer one when only close did.
    const int writeErrno = errno;
    if (::close(fd) != 0 || !written) {
        error = temp.string() + ": " + std::strerror(written ? errno : writeErrno);
        ::unlink(temp.c_str());
        return false;
    }
    // Replaces the target in one step, so a reader finds either the old content or the new, and a
    // failure up to here leaves the old file untouched.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = path.string() + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself reaches the disk only with the folder's entry.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace tamsolo

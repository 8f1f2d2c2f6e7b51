#include "platform/services/data_folder.h"

#include "platform/engine/data_file.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace tamsolo {

namespace {

struct State {
    std::string appId = "com.tamsolo.academy";
    std::filesystem::path override;
    std::filesystem::path child;  // relative to the root; empty: the root
};

// The current world's data folder settings.
State& Get() {
    return World::Current().services().Get<State>();
}

std::filesystem::path Home() {
    // An empty HOME counts as unset and falls through to the user database; an empty result tells
    // Resolve that neither knew a home.
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};
}

}  // namespace

std::filesystem::path DataFolder::Resolve() {
    const State& s = Get();
    return s.child.empty() ? ResolveRoot() : ResolveRoot() / s.child;
}

std::filesystem::path DataFolder::ResolveRoot() {
    State& s = Get();
    std::error_code ec;
    if (!s.override.empty()) return std::filesystem::absolute(s.override, ec).lexically_normal();
    // Relative values of XDG_DATA_HOME are invalid and ignored, as the XDG base directory rules say.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / s.appId;
    const std::filesystem::path home = Home();
    if (home.empty()) {
        Log::Error("Data folder: no home folder is known; using the working folder");
        return std::filesystem::absolute(s.appId, ec);
    }
    return home / ".local" / "share" / s.appId;
}

namespace {
// Made sure of on every call (one stat when it exists): someone may remove it while the app runs.
std::filesystem::path Created(std::filesystem::path folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder)) {
        Log::Error("Data folder " + folder.string() + " cannot be created: " +
                   (ec ? ec.message() : std::string("a file of that name is in the way")));
    }
    return folder;
}
}  // namespace

std::filesystem::path DataFolder::Path() {
    return Created(Resolve());
}

std::filesystem::path DataFolder::Root() {
    return Created(ResolveRoot());
}

void DataFolder::SetChild(const std::filesystem::path& child) {
    Get().child = child;
}

void DataFolder::SetOverride(const std::filesystem::path& folder) {
    Get().override = folder;
}

bool DataFolder::SetAppId(const std::string& appId) {
    // The id must stay one path component: "a/b" would make nested folders, ".." would leave the
    // data home, and a null character would cut the path short in system calls.
    if (appId.empty() || appId == "." || appId == ".." || appId.find('/') != std::string::npos ||
        appId.find('\0') != std::string::npos) {
        Log::Error("Data folder: the app id \"" + appId + "\" is not a folder name; keeping \"" +
                   Get().appId + "\"");
        return false;
    }
    Get().appId = appId;
    return true;
}

const std::string& DataFolder::AppId() {
    return Get().appId;
}

}  // namespace tamsolo

namespace tamsolo {

namespace {
// Takes an exclusive flock on `fd` without waiting; closes it and sets `fd` to -1 unless it is held.
DataFolder::Lock::Status TakeFlock(int& fd, const std::filesystem::path& path, std::string& error) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return DataFolder::Lock::Status::Held;
    const int why = errno;
    ::close(fd);
    fd = -1;
    if (why == EWOULDBLOCK) return DataFolder::Lock::Status::Taken;
    error = DescribeFileError("lock", path, why);
    return DataFolder::Lock::Status::Failed;
}
}  // namespace

DataFolder::Lock::Lock(const std::filesystem::path& folder) {
    folderFd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd_ < 0) {
        error_ = DescribeFileError("open", folder, errno);
        return;
    }
    status_ = TakeFlock(folderFd_, folder, error_);
    if (status_ != Status::Held) return;

    // The file as well, for an earlier version on the same folder; what is in its place only matters to it.
    std::string error, setAside;
    fd_ = OpenDataFileForWrite(folder / "lock", true, error, setAside);
    if (!setAside.empty()) Log::Warning(setAside);
    if (fd_ < 0) {
        error_ = error;
        return;
    }
    const Status file = TakeFlock(fd_, folder / "lock", error_);
    if (file != Status::Taken) return;
    status_ = Status::Taken;
    ::close(folderFd_);
    folderFd_ = -1;
}

DataFolder::Lock::~Lock() {
    if (fd_ >= 0) ::close(fd_);
    if (folderFd_ >= 0) ::close(folderFd_);
}

}  // namespace tamsolo

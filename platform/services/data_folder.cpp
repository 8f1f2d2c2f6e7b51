/*
 * Works out which folder holds the app's persistent data, creates it on demand and lets a process
 * claim it for itself. Resolve decides anew on each call from the override, the environment and
 * the app id, so a changed setting counts from the next call. Path adds the creation, and Lock
 * holds an flock on a file inside the folder for as long as the object lives.
 */
#include "platform/services/data_folder.h"

#include "platform/engine/data_file.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"

#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace tamsolo {

namespace {

struct State {
    std::string appId = "com.tamsolo.academy";
    // Empty means no override.
    std::filesystem::path override;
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
    State& s = Get();
    std::error_code ec;
    // Normalised as text only: "data/../save" with working folder /srv gives /srv/save, whether or
    // not "data" exists.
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

std::filesystem::path DataFolder::Path() {
    // Made sure of on every call (one stat when it exists): someone may remove it while the app runs.
    std::filesystem::path folder = Resolve();
    std::error_code ec;
    // Creates missing parents too; a folder that already exists is no error.
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder)) {
        Log::Error("Data folder " + folder.string() + " cannot be created: " +
                   (ec ? ec.message() : std::string("a file of that name is in the way")));
    }
    return folder;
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

DataFolder::Lock::Lock(const std::filesystem::path& folder) {
    std::string error;
    fd_ = OpenDataFileForWrite(folder / "lock", true, error);
    if (fd_ < 0) {
        error_ = error;
        return;
    }
    // The lock lasts only while the file is open, so fd_ is kept until the destructor.
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        status_ = Status::Held;
        return;
    }
    // errno is read before close, which may change it.
    if (errno == EWOULDBLOCK) {
        status_ = Status::Taken;
    } else {
        error_ = "cannot lock " + (folder / "lock").string() + ": " + std::strerror(errno);
    }
    ::close(fd_);
    // Keeps the destructor from closing the descriptor again.
    fd_ = -1;
}

DataFolder::Lock::~Lock() {
    // Closing releases the lock; the file itself stays in the folder.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace tamsolo

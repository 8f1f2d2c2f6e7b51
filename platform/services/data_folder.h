#pragma once

#include <filesystem>
#include <string>

namespace tamsolo {

/// The app's persistent data folder: the folder set explicitly (--data-dir), else
/// $XDG_DATA_HOME/<app id>/, else ~/.local/share/<app id>/. Main thread only.
/// With children's profiles, Path is the current child's folder inside it and Root the folder itself,
/// so that whatever a screen keeps "in the data folder" follows the child.
class DataFolder {
public:
    /// The current child's folder (the root when none is set), created on first use (an error line
    /// when it cannot be; the path is still returned).
    static std::filesystem::path Path();
    /// The folder as Path would give it, without creating anything.
    static std::filesystem::path Resolve();
    /// The data folder itself, what every child shares (the lock, the logs, the profiles), created as
    /// Path is.
    static std::filesystem::path Root();
    /// Root as it would be, without creating anything.
    static std::filesystem::path ResolveRoot();
    /// Makes Path the folder `child` (relative to the root) from now on; empty goes back to the root.
    static void SetChild(const std::filesystem::path& child);

    /// Uses this folder instead of the XDG one (relative paths are taken from the working folder);
    /// an empty path goes back to the XDG folder.
    static void SetOverride(const std::filesystem::path& folder);
    /// Sets the folder's name under the XDG data home; default "com.tamsolo.academy". A name that is empty,
    /// "." or ".." or holds a '/' is refused with an error line and the old one kept. Returns success.
    static bool SetAppId(const std::string& appId);
    /// The folder's name under the XDG data home.
    static const std::string& AppId();

    /// Held by the one running app of a data folder: an exclusive flock on the folder itself, which no
    /// deleted or replaced file can undo, and on "<folder>/lock", which earlier versions take; both are
    /// released by the system however the process ends.
    class Lock {
    public:
        enum class Status { Held, Taken, Failed };
        /// Takes the lock of `folder` without waiting.
        explicit Lock(const std::filesystem::path& folder);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
        Status status() const { return status_; }
        /// Why the lock could not be taken (Failed), or what is wrong with the lock file while the folder
        /// is held (Held: an earlier version would not notice this app).
        const std::string& error() const { return error_; }

    private:
        int folderFd_ = -1;
        int fd_ = -1;
        Status status_ = Status::Failed;
        std::string error_;
    };
};

}  // namespace tamsolo

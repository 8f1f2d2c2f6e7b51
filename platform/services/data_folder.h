#pragma once

#include <filesystem>
#include <string>

namespace tamsolo {

/// The app's persistent data folder: the folder set explicitly (--data-dir), else
/// $XDG_DATA_HOME/<app id>/, else ~/.local/share/<app id>/. Main thread only.
class DataFolder {
public:
    /// The folder, created on first use (an error line when it cannot be; the path is still returned).
    static std::filesystem::path Path();
    /// The folder as Path would give it, without creating anything.
    static std::filesystem::path Resolve();

    /// Uses this folder instead of the XDG one (relative paths are taken from the working folder);
    /// an empty path goes back to the XDG folder.
    static void SetOverride(const std::filesystem::path& folder);
    /// Sets the folder's name under the XDG data home; default "com.tamsolo.academy". A name that is empty,
    /// "." or ".." or holds a '/' is refused with an error line and the old one kept. Returns success.
    static bool SetAppId(const std::string& appId);
    /// The folder's name under the XDG data home.
    static const std::string& AppId();
};

}  // namespace tamsolo

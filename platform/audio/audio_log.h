#pragma once

#include <filesystem>
#include <string_view>

namespace tamsolo {

class AudioClip;

/// What was heard, one line per start of a clip through an AudioSource, whatever the device: a parent or
/// a check reads which line played, when and on which channel. Per world; nothing is kept until a file
/// is set.
///
/// A line: "<seconds> <source> <clip> shot|main volume=<v> pitch=<p>[ muted]", seconds being the world's
/// unscaled time.
class AudioLog {
public:
    /// Appends the current world's later plays to this file, capped as the log file is (past 1 MiB it
    /// becomes "<name>.old"); a link there is set aside, never followed. An empty path closes it.
    static void SetFile(const std::filesystem::path& path);
    /// One start of `clip` on the source named `source`; volume is what it sounds at (shots scaled).
    static void Note(std::string_view source, const AudioClip& clip, bool oneShot, float volume, float pitch,
                     bool muted);
};

}  // namespace tamsolo

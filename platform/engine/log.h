#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tamsolo {

/// The engine's log: every line goes to stderr, to the log file once one is set, and to the capture
/// sinks that tests install. Lines are whole strings; nothing is buffered between calls.
class Log {
public:
    enum class Level { Info, Warning, Error };

    struct Line {
        Level level;
        std::string text;
    };

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(Level level, std::string_view text);

    /// Appends every later line to this file (created if missing; only a regular file, which past 1 MiB is
    /// renamed to "<name>.old" and started afresh). An empty path closes it.
    static void SetFile(const std::filesystem::path& path);
    /// Turns the copy to stderr on or off (tests keep their output quiet).
    static void SetEcho(bool echo);

    /// Collects the lines written while it lives; captures nest.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        const std::vector<Line>& Lines() const { return lines_; }
        /// True when some line of this level contains the text.
        bool Contains(std::string_view text, Level level) const;
        bool Contains(std::string_view text) const;
        size_t Count(Level level) const;
        void Clear() { lines_.clear(); }

    private:
        friend class Log;
        std::vector<Line> lines_;
    };
};

}  // namespace tamsolo

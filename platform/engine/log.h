#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace tamsolo {

/// The engine's log. Each world has its own sink: its lines go to stderr (unless echo is off), to its
/// log file once one is set, and to the captures made in it. A line logged while no world exists goes
/// to stderr alone. The static calls are for the main thread; a worker thread logs through the sink it
/// took from its world (`CurrentSink`), which outlives the world for as long as the worker holds it.
class Log {
public:
    enum class Level { Info, Warning, Error };

    struct Line {
        Level level;
        std::string text;
    };

    class Capture;

    /// One world's destination of log lines; every call is safe from any thread.
    class Sink {
    public:
        Sink() = default;
        ~Sink();
        Sink(const Sink&) = delete;
        Sink& operator=(const Sink&) = delete;

        void Write(Level level, std::string_view text);
        void SetFile(const std::filesystem::path& path);
        void SetEcho(bool echo);

    private:
        friend class Capture;
        void WriteLocked(Level level, std::string_view text);
        void CloseFile();
        void OpenFile();
        void StartAfresh();

        std::mutex mutex_;
        std::filesystem::path path_;
        int fd_ = -1;
        uint64_t size_ = 0;  // bytes in the file, so that it can be started afresh past the limit
        bool echo_ = true;
        std::vector<Capture*> captures_;
    };

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(Level level, std::string_view text);

    /// The current world's sink; nullptr when there is no world.
    static std::shared_ptr<Sink> CurrentSink();
    /// What a world keeps in its services: its sink, made with the world so that it goes last.
    struct Slot {
        std::shared_ptr<Sink> sink = std::make_shared<Sink>();
    };

    /// Appends the current world's later lines to this file (created if missing; only a regular file,
    /// which past 1 MiB is renamed to "<name>.old" and started afresh). An empty path closes it.
    static void SetFile(const std::filesystem::path& path);
    /// Turns the current world's copy to stderr on or off (tests keep their output quiet). Without a
    /// world there is nothing to turn off: such lines always reach stderr.
    static void SetEcho(bool echo);

    /// Collects the lines written to the current world's sink while it lives; captures nest. One made
    /// with no world collects nothing and says so on stderr.
    class Capture {
    public:
        Capture();
        explicit Capture(std::shared_ptr<Sink> sink);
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
        friend class Sink;
        std::shared_ptr<Sink> sink_;
        std::vector<Line> lines_;
    };
};

}  // namespace tamsolo

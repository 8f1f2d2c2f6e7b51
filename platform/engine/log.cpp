#include "platform/engine/log.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <system_error>

#include "platform/engine/data_file.h"

namespace tamsolo {

namespace {

struct LogState {
    std::mutex mutex;  // the ad network and HTTP workers may log from their threads
    std::filesystem::path path;
    int fd = -1;
    uint64_t size = 0;  // bytes in the file, so that it can be started afresh past the limit
    bool echo = true;
    std::vector<Log::Capture*> captures;
};

LogState& State() {
    static LogState state;
    return state;
}

// A long life of sessions must not fill the disk: past the limit the file becomes "<name>.old" (the one
// before it goes) and a new one starts.
constexpr uint64_t kMaxFileBytes = 1024 * 1024;

void CloseFile(LogState& s) {
    if (s.fd >= 0) ::close(s.fd);
    s.fd = -1;
}

void OpenFile(LogState& s) {
    std::string error;
    s.fd = OpenDataFileForWrite(s.path, true, error);
    if (s.fd < 0) {
        if (s.echo) std::cerr << "warning: no log file: " << error << '\n';
        return;
    }
    const off_t end = ::lseek(s.fd, 0, SEEK_END);
    s.size = end > 0 ? static_cast<uint64_t>(end) : 0;
}

void StartAfresh(LogState& s) {
    CloseFile(s);
    std::filesystem::path old = s.path;
    old += ".old";
    std::error_code ec;
    std::filesystem::rename(s.path, old, ec);
    if (ec) std::filesystem::remove(s.path, ec);
    OpenFile(s);
}

void WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // a full disk loses log lines, never the app
        text.remove_prefix(static_cast<size_t>(n));
    }
}

const char* Prefix(Log::Level level) {
    switch (level) {
        case Log::Level::Warning:
            return "warning: ";
        case Log::Level::Error:
            return "error: ";
        case Log::Level::Info:
            break;
    }
    return "";
}

}  // namespace

void Log::Info(std::string_view text) {
    Write(Level::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(Level::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(Level::Error, text);
}

void Log::Write(Level level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.echo) {
        std::cerr << Prefix(level) << text << '\n';
    }
    if (s.fd >= 0) {
        std::string line = std::string(Prefix(level)).append(text).append("\n");
        if (s.size + line.size() > kMaxFileBytes) StartAfresh(s);
        if (s.fd >= 0) {
            WriteAll(s.fd, line);
            s.size += line.size();
        }
    }
    for (Capture* c : s.captures) {
        c->lines_.push_back({level, std::string(text)});
    }
}

void Log::SetFile(const std::filesystem::path& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    CloseFile(s);
    s.path = path;
    if (path.empty()) return;
    OpenFile(s);
    if (s.fd >= 0 && s.size > kMaxFileBytes) StartAfresh(s);
}

void Log::SetEcho(bool echo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

Log::Capture::Capture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.captures.push_back(this);
}

Log::Capture::~Capture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase(s.captures, this);
}

bool Log::Capture::Contains(std::string_view text, Level level) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) {
        return l.level == level && l.text.find(text) != std::string::npos;
    });
}

bool Log::Capture::Contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const Line& l) { return l.text.find(text) != std::string::npos; });
}

size_t Log::Capture::Count(Level level) const {
    return static_cast<size_t>(
        std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.level == level; }));
}

}  // namespace tamsolo

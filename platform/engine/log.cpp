/*
 * Sends each line through the current world's Slot to its Sink, or straight to stderr when there
 * is no world. Under the sink's mutex a line goes to stderr, then to the file, then to the
 * registered captures. WriteLocked and StartAfresh run with that mutex already held, since a
 * std::mutex cannot be locked twice by one thread. A capture shares ownership of its sink, while
 * the sink keeps only a raw pointer back, so the capture takes itself off the list when it ends.
 */
#include "platform/engine/log.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <system_error>

#include "platform/engine/data_file.h"
#include "platform/engine/world.h"

namespace tamsolo {

namespace {

// A long life of sessions must not fill the disk: past the limit the file becomes "<name>.old" (the one
// before it goes) and a new one starts.
constexpr uint64_t kMaxFileBytes = 1024 * 1024;

// One write may accept only part of the text: if 60 of 100 bytes go out, the loop comes round with
// the other 40. An interrupted call is retried, so EINTR is tested before the general failure.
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

Log::Slot* CurrentSlot() {
    return World::FindCurrent<Log::Slot>();
}

Log::Sink* CurrentSinkOrNull() {
    Log::Slot* slot = CurrentSlot();
    return slot ? slot->sink.get() : nullptr;
}

}  // namespace

Log::Sink::~Sink() {
    CloseFile();
}

void Log::Sink::CloseFile() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void Log::Sink::OpenFile() {
    std::string error, setAside;
    fd_ = OpenDataFileForWrite(path_, true, error, setAside);
    if (fd_ < 0) {
        if (echo_) std::cerr << "warning: no log file: " << error << '\n';
        return;
    }
    // Bytes from earlier sessions count towards the limit; a failed seek gives -1, which counts as
    // 0.
    const off_t end = ::lseek(fd_, 0, SEEK_END);
    size_ = end > 0 ? static_cast<uint64_t>(end) : 0;
    // Only now, because WriteLocked compares and advances size_.
    if (!setAside.empty()) WriteLocked(Level::Warning, setAside);
}

void Log::Sink::StartAfresh() {
    CloseFile();
    std::filesystem::path old = path_;
    old += ".old";
    std::error_code ec;
    std::filesystem::rename(path_, old, ec);
    // If the rename failed, the full file is dropped instead, so that OpenFile does not find it
    // still over the limit.
    if (ec) std::filesystem::remove(path_, ec);
    OpenFile();
}

void Log::Sink::Write(Level level, std::string_view text) {
    std::lock_guard lock(mutex_);
    WriteLocked(level, text);
}

void Log::Sink::WriteLocked(Level level, std::string_view text) {
    if (echo_) std::cerr << Prefix(level) << text << '\n';
    if (fd_ >= 0) {
        std::string line = std::string(Prefix(level)).append(text).append("\n");
        // Checked before writing: at 1048570 bytes a 10-byte line starts a new file, while a
        // 6-byte one lands exactly on the limit and stays.
        if (size_ + line.size() > kMaxFileBytes) StartAfresh();
        // StartAfresh leaves fd_ at -1 when reopening fails, so it is tested again.
        if (fd_ >= 0) {
            WriteAll(fd_, line);
            size_ += line.size();
        }
    }
    // Captures get the bare text with its level apart, even with echo off and no file.
    for (Capture* c : captures_)
        c->lines_.push_back({level, std::string(text)});
}

void Log::Sink::SetFile(const std::filesystem::path& path) {
    std::lock_guard lock(mutex_);
    CloseFile();
    path_ = path;
    if (path.empty()) return;
    OpenFile();
    if (fd_ >= 0 && size_ > kMaxFileBytes) StartAfresh();
}

void Log::Sink::SetEcho(bool echo) {
    std::lock_guard lock(mutex_);
    echo_ = echo;
}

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
    if (Sink* sink = CurrentSinkOrNull())
        sink->Write(level, text);
    else
        std::cerr << Prefix(level) << text << '\n';
}

// Hands out shared ownership, unlike CurrentSinkOrNull, whose raw pointer suits only immediate
// use.
std::shared_ptr<Log::Sink> Log::CurrentSink() {
    Slot* slot = CurrentSlot();
    return slot ? slot->sink : nullptr;
}

void Log::SetFile(const std::filesystem::path& path) {
    if (Sink* sink = CurrentSinkOrNull())
        sink->SetFile(path);
    else if (!path.empty())
        std::cerr << "warning: no world, so no log file " << path.string() << '\n';
}

void Log::SetEcho(bool echo) {
    if (Sink* sink = CurrentSinkOrNull()) sink->SetEcho(echo);
}

Log::Capture::Capture() : Capture(CurrentSink()) {}

Log::Capture::Capture(std::shared_ptr<Sink> sink) : sink_(std::move(sink)) {
    if (!sink_) {
        std::cerr << "warning: a log capture made with no world collects nothing\n";
        return;
    }
    // Writers on other threads walk captures_, so joining and leaving it both need the lock.
    std::lock_guard lock(sink_->mutex_);
    sink_->captures_.push_back(this);
}

Log::Capture::~Capture() {
    if (!sink_) return;
    std::lock_guard lock(sink_->mutex_);
    std::erase(sink_->captures_, this);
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

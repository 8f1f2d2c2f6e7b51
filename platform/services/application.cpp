/*
 * Hands links to an external opener, keeps the application settings of each world, and judges
 * reachability from the kernel's routing tables. On the desktop, OpenURL checks a link, spawns the
 * opener and gives its process to one background thread, which records the link if the opener
 * fails; TakeFailedLinks then drains that record. The record has its own mutex and shared
 * ownership because that thread may write to it late, whereas the other settings are unlocked.
 */
#include "platform/services/application.h"

#include "platform/engine/log.h"
#include "platform/engine/world.h"

#include <fcntl.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <ifaddrs.h>
#include <net/if.h>
#include <net/route.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

// POSIX leaves this declaration to the program; OpenURL passes it on so that the opener inherits
// the app's environment.
extern char** environ;

namespace tamsolo {

namespace {

// Filled from the reaper thread too, so locked, and shared with it: a world may be gone when its opener
// exits.
struct FailedLinks {
    std::mutex mutex;
    std::vector<std::string> urls;

    // The reaper calls this while holding its own mutex, so the lock order is reaper first, then
    // this one. Calling the reaper from under this lock could deadlock.
    void Add(const std::string& url) {
        std::lock_guard lock(mutex);
        urls.push_back(url);
    }
};

struct Settings {
    std::string opener = "xdg-open";
    std::string identifier = "com.tamsolo.academy";
    bool quitRequested = false;
    // Each watched opener holds a copy of this pointer, so replacing it would send later failures
    // to a list nobody drains.
    std::shared_ptr<FailedLinks> failedLinks = std::make_shared<FailedLinks>();
};

// One thread for every opener the app started: it polls them without blocking, so that no zombie is left
// and a failed opener is reported, without a SIGCHLD handler (which would reap the app's other children)
// and without a thread per link. At most kMostOpening at once: a child tapping away cannot pile them up.
class OpenerReaper {
public:
    static constexpr std::size_t kMostOpening = 32;

    // Built on the first link and destroyed at program exit, where the destructor joins the
    // thread.
    static OpenerReaper& Instance() {
        static OpenerReaper reaper;
        return reaper;
    }

    // The lock is released before the caller acts on the answer. The reaper only removes entries,
    // so the limit holds exactly as long as one thread opens links.
    bool Full() {
        std::lock_guard lock(mutex_);
        return pending_.size() >= kMostOpening;
    }

    void Watch(pid_t pid, std::string url, std::shared_ptr<FailedLinks> failed) {
        std::lock_guard lock(mutex_);
        pending_.push_back({pid, std::move(url), std::move(failed)});
        // The thread starts with the first watched opener, and its first pass waits for the mutex
        // held here.
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        wake_.notify_one();
    }

    ~OpenerReaper() {
        {
            // Set under the lock, so the reaper cannot miss it between testing its condition and
            // falling asleep. The lock must be gone before the join, because Run needs it to wake
            // and leave.
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable()) thread_.join();
    }

private:
    struct Opening {
        pid_t pid;
        std::string url;
        std::shared_ptr<FailedLinks> failed;
    };

    void Run() {
        // Held except while waiting, so nothing in the loop may block; a blocking waitpid would
        // stall Watch and Full, and with them OpenURL.
        std::unique_lock lock(mutex_);
        while (!stop_) {
            for (auto it = pending_.begin(); it != pending_.end();) {
                int status = 0;
                const pid_t done = ::waitpid(it->pid, &status, WNOHANG);
                // 0 means the opener is still running; an interrupted call is simply tried again
                // on the next pass.
                if (done == 0 || (done < 0 && errno == EINTR)) {
                    ++it;
                    continue;
                }
                // done < 0 (ECHILD): reaped elsewhere, its outcome unknown.
                if (done > 0 && (!WIFEXITED(status) || WEXITSTATUS(status) != 0)) it->failed->Add(it->url);
                // A reaped pid must not be polled again, since the system may give the number to
                // another child.
                it = pending_.erase(it);
            }
            // With nothing pending the thread sleeps until Watch or the destructor wakes it.
            // Otherwise it polls about every 20 ms; the timed wait tests only stop_, so a new
            // opener does not cut it short.
            if (pending_.empty())
                wake_.wait(lock, [this] { return stop_ || !pending_.empty(); });
            else
                wake_.wait_for(lock, std::chrono::milliseconds(20), [this] { return stop_; });
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Opening> pending_;
    std::thread thread_;
    bool stop_ = false;
};

// The current world's settings.
Settings& Get() {
    return World::Current().services().Get<Settings>();
}

void LinkFailed(const std::string& url) {
    Get().failedLinks->Add(url);
}

// In bytes; a link of exactly 8192 still passes.
constexpr std::size_t kLongestLink = 8192;

// A link as it may appear in a log line: control bytes spelled out, long links cut.
std::string Printable(std::string_view text) {
    std::string out;
    for (char c : text.substr(0, 200)) {
        // Where char is signed, bytes from 0x80 up would compare as negative and be escaped as
        // control bytes; the cast keeps UTF-8 text as it is. A newline becomes the four characters
        // \x0A.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", u);
            out += hex;
        } else {
            out += c;
        }
    }
    if (text.size() > 200) out += "...";
    return out;
}

bool IsSchemeChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

// "//" followed by a non-empty authority.
bool HasAuthority(std::string_view rest) {
    // substr clips to what is there, so a shorter text fails the comparison instead of throwing.
    // "//host/x" passes, "///x" and "//?q" do not.
    if (rest.substr(0, 2) != "//") return false;
    rest.remove_prefix(2);
    return !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#';
}

std::string ReadFile(const char* path) {
    // A file that cannot be opened gives an empty string, which the route parsers read as a table
    // without routes.
    std::ifstream in(path);
    std::ostringstream text;
    if (in.is_open()) text << in.rdbuf();
    return text.str();
}

}  // namespace

bool Application::IsOpenableLink(std::string_view url) {
    // The link becomes the opener's argument, where a leading '-' could be taken for an option.
    if (url.empty() || url.size() > kLongestLink || url.front() == '-') return false;
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) return false;
    }
    const std::size_t colon = url.find(':');
    // A scheme needs at least one character and starts with a letter, so ":x" and "1a:b" both
    // fail.
    if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0]))) {
        return false;
    }
    std::string scheme;
    for (char c : url.substr(0, colon)) {
        if (!IsSchemeChar(c)) return false;
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    const std::string_view rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https" || scheme == "market") return HasAuthority(rest);
    // Mail links have no "//" part; "mailto:?subject=x" passes, a bare "mailto:" does not.
    if (scheme == "mailto") return !rest.empty();
    return false;
}

// True means that the link was handed on, not that a page appeared. Each refusal that returns
// false also records the link, so callers of TakeFailedLinks see immediate and late failures
// alike.
bool Application::OpenURL(const std::string& url) {
    if (!IsOpenableLink(url)) {
        Log::Warning("Link not opened (only http, https, market and mailto links are): \"" + Printable(url) +
                     "\"");
        LinkFailed(url);
        return false;
    }
#ifdef __EMSCRIPTEN__
    // A new tab, never this one: the child's page stays. The link was checked above, and the page
    // cannot tell whether the browser showed it.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
#pragma clang diagnostic pop
    Log::Info("Opening link " + Printable(url));
    return true;
#else
    const std::string program = Get().opener;
    OpenerReaper& reaper = OpenerReaper::Instance();
    // Asked before spawning, because a child that is started must also be watched or it would stay
    // a zombie.
    if (reaper.Full()) {
        Log::Warning("Link not opened: " + std::to_string(OpenerReaper::kMostOpening) +
                     " links are still being opened: \"" + Printable(url) + "\"");
        LinkFailed(url);
        return false;
    }

    // The child carries these out in the order added: first its three standard streams go to
    // /dev/null, then everything from descriptor 3 up is closed, which spares those three.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);  // the app's own files stay with the app

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Blocked and ignored signals are inherited across exec. The empty mask and the full default
    // set give the opener a fresh start whatever the app has changed.
    sigset_t none;
    sigemptyset(&none);
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    // Its own session: the browser it starts outlives the app and the app's terminal.
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);

    // argv wants writable char pointers, hence the copies, which must live until the spawn
    // returns. No shell is involved, so characters such as '&' reach the opener unchanged.
    std::string arg0 = program;
    std::string arg1 = url;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = 0;
    // A program name without a slash is looked up in PATH. The call returns its error number
    // instead of setting errno, so rc goes to strerror.
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        Log::Error("Link not opened: cannot start " + program + ": " + std::strerror(rc));
        LinkFailed(url);
        return false;
    }
    // An opener that fails (no browser on the device) is reported to the frame loop.
    reaper.Watch(pid, url, Get().failedLinks);
    Log::Info("Opening link " + Printable(url));
    return true;
#endif
}

std::vector<std::string> Application::TakeFailedLinks() {
    FailedLinks& failed = *Get().failedLinks;
    std::lock_guard lock(failed.mutex);
    // Taking and emptying happen under one lock, so a link the reaper adds meanwhile lands in this
    // batch or the next, never in both.
    return std::exchange(failed.urls, {});
}

void Application::SetOpener(const std::string& program) {
    Get().opener = program;
}

// The reference points into the current world's settings, so a later SetOpener there changes what
// it reads.
const std::string& Application::Opener() {
    return Get().opener;
}

void Application::Quit() {
    // Only raises a flag, which stays up until ClearQuitRequest; whoever runs the loop has to ask
    // for it.
    Get().quitRequested = true;
}

bool Application::IsQuitRequested() {
    return Get().quitRequested;
}

void Application::ClearQuitRequest() {
    Get().quitRequested = false;
}

void Application::SetIdentifier(const std::string& identifier) {
    Get().identifier = identifier;
}

const std::string& Application::Identifier() {
    return Get().identifier;
}

std::set<std::string> Application::DefaultRouteInterfaces(std::string_view procNetRoute) {
    std::set<std::string> out;
    std::istringstream lines{std::string(procNetRoute)};
    std::string line;
    std::getline(lines, line);  // header
    while (std::getline(lines, line)) {
        std::istringstream f(line);
        std::string iface, destination, gateway, flags, refs, use, metric, mask;
        // Blank or short lines lack some of the eight columns and are skipped.
        if (!(f >> iface >> destination >> gateway >> flags >> refs >> use >> metric >> mask)) continue;
        const unsigned long bits = std::strtoul(flags.c_str(), nullptr, 16);
        // A default route has both destination and mask zero. With those, flags 0003 count because
        // RTF_UP is set, while 0201 is dropped for RTF_REJECT.
        if (std::strtoul(destination.c_str(), nullptr, 16) == 0 &&
            std::strtoul(mask.c_str(), nullptr, 16) == 0 && (bits & RTF_UP) && !(bits & RTF_REJECT)) {
            out.insert(iface);
        }
    }
    return out;
}

std::set<std::string> Application::DefaultRouteInterfacesV6(std::string_view procNetIpv6Route) {
    std::set<std::string> out;
    std::istringstream lines{std::string(procNetIpv6Route)};
    std::string line;
    // Unlike the IPv4 table this one has no header line, and the interface name comes last.
    while (std::getline(lines, line)) {
        std::istringstream f(line);
        std::string destination, prefix, source, sourcePrefix, nextHop, metric, refs, use, flags, iface;
        if (!(f >> destination >> prefix >> source >> sourcePrefix >> nextHop >> metric >> refs >> use >>
              flags >> iface)) {
            continue;
        }
        const unsigned long bits = std::strtoul(flags.c_str(), nullptr, 16);
        // The destination is 32 hex digits, too long for an unsigned long, so it is tested as text
        // for being all zeros. The prefix length is hex as well: 40 means 64 bits.
        if (destination.find_first_not_of('0') == std::string::npos &&
            std::strtoul(prefix.c_str(), nullptr, 16) == 0 && (bits & RTF_UP) && !(bits & RTF_REJECT)) {
            out.insert(iface);
        }
    }
    return out;
}

// Sends no traffic: a default route on a running interface that has an IP address counts as
// reachable, even if nothing beyond it answers.
bool Application::IsInternetReachable() {
    std::set<std::string> routed = DefaultRouteInterfaces(ReadFile("/proc/net/route"));
    // An interface with a default route in both tables is kept once.
    routed.merge(DefaultRouteInterfacesV6(ReadFile("/proc/net/ipv6_route")));
    if (routed.empty()) return false;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return false;
    bool reachable = false;
    for (const ifaddrs* a = list; a && !reachable; a = a->ifa_next) {
        // An interface may be listed without an address, so the null test must come before the
        // family is read below.
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP) ||
            !(a->ifa_flags & IFF_RUNNING)) {
            continue;
        }
        // The list has one entry per address: an interface may appear first with a link-layer
        // entry, which does not count, and then with an IP entry, which does.
        const int family = a->ifa_addr->sa_family;
        reachable = (family == AF_INET || family == AF_INET6) && routed.count(a->ifa_name) > 0;
    }
    ::freeifaddrs(list);
    return reachable;
}

}  // namespace tamsolo

/*
 * Decides whether the window is drawn with GL or in software, and caches the answer. In the
 * automatic case ChooseDrawing compares the cache file with a key made from the answer, the video
 * driver and the GL driver stamp. On a mismatch it starts a child process that runs RunGlProbe and
 * sends a renderer name back through a pipe, which keeps a crashing GL driver out of the app's own
 * process.
 */
#include "app/renderer_choice.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "platform/engine/data_file.h"
#include "platform/engine/log.h"

extern char** environ;

namespace tamsolo {

namespace {
constexpr const char* kFile = "renderer.txt";

// A stamp of the GL drivers installed: a new or updated vendor library or Mesa driver changes what GL
// is, and so what was found. Only file times are read; nothing of GL is loaded.
std::string GlDriverStamp() {
    std::size_t h = 0;
    auto mix = [&h](const std::string& s) { h = h * 1000003u ^ std::hash<std::string>{}(s); };
    for (const char* dir :
         {"/usr/share/glvnd/egl_vendor.d", "/etc/glvnd/egl_vendor.d", "/usr/lib/x86_64-linux-gnu/dri",
          "/usr/lib/aarch64-linux-gnu/dri", "/usr/lib/dri", "/usr/lib64/dri"}) {
        struct stat st {};
        // A missing directory adds nothing, so its later appearance changes the stamp just as a
        // new modification time does.
        if (::stat(dir, &st) == 0) mix(std::string(dir) + ":" + std::to_string(st.st_mtim.tv_sec));
    }
    // What chooses among the drivers at run time.
    for (const char* var :
         {"LIBGL_ALWAYS_SOFTWARE", "LIBGL_DRIVERS_PATH", "__GLX_VENDOR_LIBRARY_NAME",
          "__EGL_VENDOR_LIBRARY_FILENAMES", "MESA_LOADER_DRIVER_OVERRIDE", "GALLIUM_DRIVER"}) {
        const char* v = std::getenv(var);
        mix(std::string(var) + "=" + (v ? v : ""));
    }
    char text[32];
    std::snprintf(text, sizeof text, "%016zx", h);
    return text;
}

// What was found holds for this kind of display and these GL drivers only.
std::string Key(bool software) {
    const char* driver = SDL_GetCurrentVideoDriver();
    return std::string(software ? "software " : "gl ") + (driver ? driver : "-") + " " + GlDriverStamp() +
           "\n";
}
}  // namespace

Window::Options::Drawing ChooseDrawing(const std::string& flag, const std::filesystem::path& dataFolder,
                                       const GlProbe& probe) {
    using Drawing = Window::Options::Drawing;
    if (flag == "gl") return Drawing::Gl;
    if (flag == "software") return Drawing::Software;
    // The key compared below contains the video driver's name, which SDL reports only once video
    // is initialised.
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Drawing::Probe;
    const DataFileRead known = ReadDataFile(dataFolder / kFile, 256);
    // The whole file must match, so a changed driver or a truncated write fits neither key and
    // leads to a new probe.
    if (known && known.bytes == Key(true)) return Drawing::Software;
    if (known && known.bytes == Key(false)) return Drawing::Gl;
    const std::optional<std::string> found = probe ? probe() : ProbeGlInChild();
    if (!found) return Drawing::Probe;
    // An empty name means the probe ran and GL failed, which is an answer worth keeping; the
    // nullopt handled above is no answer, and nothing is stored for it.
    const bool software = found->empty() || Window::IsCpuRasteriser(*found);
    Log::Info("renderer: " + (found->empty() ? std::string("no GL") : *found) + "; drawing " +
              (software ? "in software" : "with GL"));
    RememberDrawing(dataFolder, software);
    return software ? Drawing::Software : Drawing::Gl;
}

void RememberDrawing(const std::filesystem::path& dataFolder, bool software) {
    std::string error, setAside;
    const int fd = OpenDataFileForWrite(dataFolder / kFile, false, error, setAside);
    if (!setAside.empty()) Log::Warning(setAside);
    if (fd < 0) {
        Log::Warning("the renderer found is not kept: " + error);
        return;
    }
    const std::string text = Key(software);
    if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        Log::Warning("the renderer found is not kept whole");
    ::close(fd);
}

std::optional<std::string> ProbeGlInChild(std::vector<std::string> command, double timeoutSeconds) {
    if (command.empty()) command = {"/proc/self/exe", "--probe-gl"};
    int out[2];
    // Close-on-exec keeps both pipe ends out of the child; the copy dup2 makes on its standard
    // output lacks that flag and survives.
    if (::pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (std::string& a : command)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    // The parent must also let go of its write end, or read would never see end of file after the
    // child exits.
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        Log::Warning(std::string("renderer: the GL probe did not start: ") + std::strerror(spawned));
        return std::nullopt;
    }
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    bool timedOut = false;
    for (;;) {
        // Recomputed each turn, so output arriving in pieces can't extend the deadline. A
        // remainder under one millisecond truncates to 0 and counts as timed out.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        pollfd p{out[0], POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        char buffer[256];
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        // Reading goes on past the cap so that a talkative child isn't blocked on a full pipe;
        // text ends at 1023 + 256 = 1279 bytes at most.
        if (text.size() < 1024) text.append(buffer, static_cast<size_t>(n));
    }
    ::close(out[0]);
    // Killing comes before waitpid, which would otherwise block on a hung probe; the wait then
    // reaps the child.
    if (timedOut) ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (timedOut) {
        Log::Warning("renderer: the GL probe gave no answer in time; drawing in software");
        // An empty string, not nullopt: ChooseDrawing then remembers software, and the next start
        // needn't sit through the timeout again.
        return std::string();
    }
    const size_t end = text.find('\n');
    // A driver crash, a failing exit status or an unfinished line all count as no GL.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || end == std::string::npos) return std::string();
    return text.substr(0, end);
}

int RunGlProbe() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    const std::string name = context ? Window::GlRendererName() : std::string();
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    // The name is printed only after GL and SDL are torn down, so a crash during teardown also
    // leaves the parent without a name.
    if (name.empty()) return 1;
    std::printf("%s\n", name.c_str());
    return 0;
}

}  // namespace tamsolo

/*
 * Reads the command line from left to right into an AppOptions value that starts with its
 * defaults, so a repeated flag keeps its last value. Flags that take a value fetch it through one
 * lambda, which also moves the loop past it, and numbers go through ParseInt for a full-text and
 * range check. The first bad argument ends the parse with nullopt and a message, and nothing read
 * up to then is returned.
 */
#include "app/options.h"

#include <charconv>

namespace tamsolo {

namespace {
// Succeeds only when the whole text is one decimal number within min and max, both included.
// Comparing ptr with end refuses trailing characters, so "12a" fails although from_chars reads 12;
// empty text and numbers too big for long long fail through ec. A number that is merely out of
// range has already been written to out, so callers must use out only after true.
bool ParseInt(const std::string& text, long long min, long long max, long long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= min && out <= max;
}
}  // namespace

std::string AppUsage() {
    return "usage: tamsolo-academy [options]\n"
           "  --data-dir DIR     keep the save file, settings and log in DIR\n"
           "  --fullscreen       fill the screen\n"
           "  --windowed WxH     a window of that size (default 1280x720)\n"
           "  --headless         no window and no sound device\n"
           "  --frames N         stop after N frames\n"
           "  --seed N           repeatable random draws\n"
           "  --script FILE      carry out the steps in FILE, then exit\n"
           "  --scene NAME       open the scene file NAME instead of the start\n"
           "  --config-url URL   fetch the online configuration from URL (http or https)\n"
           "  --renderer KIND    auto (GL unless it rasterises on the CPU), gl or software\n"
           "  --assets DIR       load the assets from DIR (also TAMSOLO_ASSETS)\n"
           "  --version          the version\n"
           "  --help             this text\n";
}

std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Captures i by reference, so taking a value also consumes it: for "--frames 10" at i = 0
        // it returns args[1] and leaves i at 1, and the loop goes on at 2. Whatever follows the
        // flag is taken, even text that begins with dashes. On null the error is already set.
        auto value = [&](const char* flag) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = std::string(flag) + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this flag, so a bad argument later in the line still gives the
            // error and not the help text.
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--data-dir") {
            const std::string* v = value("--data-dir");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--data-dir needs a folder";
                return std::nullopt;
            }
            o.dataDir = *v;
        } else if (a == "--assets") {
            const std::string* v = value("--assets");
            if (!v) return std::nullopt;
            o.assetDir = *v;
        } else if (a == "--script") {
            const std::string* v = value("--script");
            if (!v) return std::nullopt;
            o.script = *v;
        } else if (a == "--config-url") {
            const std::string* v = value("--config-url");
            if (!v) return std::nullopt;
            // rfind with position 0 can match only at the very start, which makes it a prefix
            // test. It is case-sensitive, and nothing after the scheme is checked here.
            if (v->rfind("http://", 0) != 0 && v->rfind("https://", 0) != 0) {
                error = "--config-url needs an http:// or https:// address";
                return std::nullopt;
            }
            o.configUrl = *v;
        } else if (a == "--renderer") {
            const std::string* v = value("--renderer");
            if (!v) return std::nullopt;
            if (*v != "auto" && *v != "gl" && *v != "software") {
                error = "--renderer needs auto, gl or software";
                return std::nullopt;
            }
            o.renderer = *v;
        } else if (a == "--scene") {
            const std::string* v = value("--scene");
            if (!v) return std::nullopt;
            o.scene = *v;
        } else if (a == "--windowed") {
            const std::string* v = value("--windowed");
            if (!v) return std::nullopt;
            // Splits at the first x: "1280x720" has it at 4, giving "1280" and "720". In
            // "800x600x2" the second part is "600x2", which ParseInt refuses. The smallest size
            // accepted is 160x120.
            size_t x = v->find('x');
            long long w = 0, h = 0;
            if (x == std::string::npos || !ParseInt(v->substr(0, x), 160, 16384, w) ||
                !ParseInt(v->substr(x + 1), 120, 16384, h)) {
                error = "--windowed needs WIDTHxHEIGHT, such as 1280x720";
                return std::nullopt;
            }
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
            // The later of --windowed and --fullscreen decides the mode, but the size given here
            // stays in the options either way.
            o.fullscreen = false;
        } else if (a == "--frames") {
            const std::string* v = value("--frames");
            long long n = 0;
            if (!v || !ParseInt(*v, 0, 1'000'000'000, n)) {
                // A missing value has already set its own message in the lambda, so this one is
                // written only when there was a value to reject. The upper limit keeps the cast to
                // int below from overflowing.
                if (v) error = "--frames needs a count of frames";
                return std::nullopt;
            }
            o.frames = static_cast<int>(n);
        } else if (a == "--seed") {
            const std::string* v = value("--seed");
            long long n = 0;
            // The limit is the largest uint32_t, so the cast below loses nothing. The seed stays
            // empty without the flag, which keeps "--seed 0" distinct from no seed at all.
            if (!v || !ParseInt(*v, 0, 4294967295LL, n)) {
                if (v) error = "--seed needs a number from 0 to 4294967295";
                return std::nullopt;
            }
            o.seed = static_cast<uint32_t>(n);
        } else {
            error = "unknown option " + a + " (try --help)";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace tamsolo

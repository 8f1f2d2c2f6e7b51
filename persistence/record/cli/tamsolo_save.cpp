// tamsolo-save: looks at and writes the app's save file.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/record/play_history.h"
#include "persistence/record/prefs_json.h"
#include "persistence/record/prefs_limits.h"
#include "persistence/record/progress_report.h"
#include "persistence/record/save_file.h"
#include "platform/engine/data_file.h"

namespace {

using namespace tamsolo;

// Runs one command per call: prints a save file's record as JSON, writes a save file from such
// JSON, or turns a save file and the history beside it into a web page. main sorts the arguments
// and hands over to Dump, Write or Report, whose return value becomes the exit status. Each of
// these loads or parses its input before it writes any result, and sends its messages to the
// standard error so that the standard output holds just the result.
constexpr const char* kUsage =
    "Usage:\n"
    "  tamsolo-save dump FILE\n"
    "      Print the player record of save file FILE as JSON, one field per line.\n"
    "  tamsolo-save write [--library NAME] JSON-FILE FILE\n"
    "      Write the record in JSON-FILE (the form that dump prints) to save file FILE.\n"
    "      FILE is replaced as a whole or not at all. NAME is the library name recorded\n"
    "      in the file (default: the app's own). A record the app would not take as it\n"
    "      is (no activity arrays, a count below 0, a name of more than 24 characters,\n"
    "      an array of more than 4096 entries, a file over 16 MiB) is refused.\n"
    "  tamsolo-save report [--today YYYY-MM-DD] FILE [HTML-FILE]\n"
    "      Write a web page of the child's progress: the record in save file FILE and\n"
    "      the history.json beside it (stickers and time played per day over the four\n"
    "      weeks that end today, done out of all, the tracing tiles). To HTML-FILE,\n"
    "      replaced as a whole, else to the standard output.\n"
    "  tamsolo-save --help\n"
    "      Show this text.\n"
    "  tamsolo-save --version\n"
    "      Show the version.\n"
    "\n"
    "Exit status: 0 on success, 1 when a file cannot be read or written, 2 on a usage error.\n";

// Ties the numbers typed into kUsage to the constants: changing a limit stops the build until the
// text and this condition are changed with it.
static_assert(Prefs::PlayerNameMaxLength == 24 && PrefsLimits::MaxArrayLength == 4096 &&
                  SaveFile::MaxFileSize == 16 * 1024 * 1024,
              "the usage text names the limits");

// Gives back 2, the status for a usage error, so a caller can report and leave in one step with
// `return Usage(...)`.
int Usage(const std::string& problem) {
    std::cerr << "tamsolo-save: " << problem << "\n" << kUsage;
    return 2;
}

int Dump(const std::string& path) {
    const LoadResult loaded = SaveFile::Load(path);
    if (!loaded) {
        std::cerr << "tamsolo-save: " << path << ": " << loaded.error << "\n";
        return 1;
    }
    // Printed all the same, so the value can be put right and written back.
    if (!loaded.outOfRange.empty())
        std::cerr << "tamsolo-save: " << path << ": " << loaded.outOfRange << "\n";
    std::cout << PrefsJson::Print(*loaded.prefs);
    // Output is buffered, so a full disk or closed pipe may show only at the flush; testing the
    // stream before it could report success for lost output.
    std::cout.flush();
    return std::cout ? 0 : 1;
}

int Write(const std::string& jsonPath, const std::string& path, std::string_view library) {
    // Binary mode hands the bytes to the parser as they are, with no line-end translation on
    // Windows.
    std::ifstream in(jsonPath, std::ios::binary);
    if (!in) {
        std::cerr << "tamsolo-save: " << jsonPath << ": cannot open it\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        std::cerr << "tamsolo-save: " << jsonPath << ": cannot read it\n";
        return 1;
    }
    // The whole text is parsed before SaveFile::Save is called, so faulty JSON leaves an existing
    // save file untouched.
    const LoadResult parsed = PrefsJson::Parse(text.str());
    if (!parsed) {
        std::cerr << "tamsolo-save: " << jsonPath << ": " << parsed.error << "\n";
        return 1;
    }
    SaveFile::SaveOptions options;
    // `library` is a view of a string held by main, which outlives this call.
    options.libraryName = library;
    options.withinLimits = true;  // what the app would not take as it is never reaches the file
    const auto saved = SaveFile::Save(*parsed.prefs, path, options);
    if (!saved) {
        std::cerr << "tamsolo-save: " << jsonPath << ": " << saved.error << "; nothing was written\n";
        return 1;
    }
    return 0;
}

// Needs a readable save file, but not a history. An empty `htmlPath` means the standard output,
// and an empty `todayName` means the day given by the clock.
int Report(const std::string& path, const std::string& htmlPath, const std::string& todayName) {
    const LoadResult loaded = SaveFile::Load(path);
    if (!loaded) {
        std::cerr << "tamsolo-save: " << path << ": " << loaded.error << "\n";
        return 1;
    }
    int today = PlayHistory::DayOf(DateTime::Now());
    if (!todayName.empty()) {
        const auto day = PlayHistory::ParseDay(todayName);
        // The date is looked at after the save file is loaded, so with both wrong the file's error
        // is reported and the status is 1, not 2.
        if (!day) return Usage("--today takes a date such as 2027-01-03");
        today = *day;
    }
    // A bare file name has an empty parent path, so for "save.dat" this is plain "history.json" in
    // the working directory.
    const std::filesystem::path historyPath =
        std::filesystem::path(path).parent_path() / PlayHistory::FileName;
    std::string error;
    // A missing history file comes back as an empty history and gives no message; none comes back
    // just for a file that is there but fails.
    const std::optional<PlayHistory> history = PlayHistory::Load(historyPath, error);
    // The record alone still makes a report.
    if (!history) std::cerr << "tamsolo-save: " << error << "; the report has no days\n";
    const std::string html = ProgressReportHtml(*loaded.prefs, history.value_or(PlayHistory()), today);
    if (htmlPath.empty()) {
        std::cout << html;
        std::cout.flush();
        return std::cout ? 0 : 1;
    }
    if (!WriteDataFileAtomically(htmlPath, html, error)) {
        std::cerr << "tamsolo-save: " << error << "; nothing was written\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Leaves out the program name, so args[0] is the command and its own arguments start at index
    // 1.
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage("no command given");
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        std::cout << kUsage;
        return 0;
    }
    if (args[0] == "--version") {
        std::cout << "tamsolo-save " TAMSOLO_VERSION "\n";
        return 0;
    }
    if (args[0] == "dump") {
        if (args.size() != 2) return Usage("dump takes one FILE");
        return Dump(args[1]);
    }
    if (args[0] == "write") {
        std::string library(nrbf::DefaultLibraryName);
        std::vector<std::string> files;
        // For `write --library X a.json b.sav`, index 1 is the option, index 2 is taken as its
        // value, and the two names left go to `files` in order.
        for (size_t i = 1; i < args.size(); ++i) {
            if (args[i] == "--library") {
                if (i + 1 == args.size()) return Usage("--library needs a NAME");
                // The step forward keeps the name from being read again as a file. When the option
                // is repeated, the last name counts.
                library = args[++i];
            } else if (args[i] == "--") {
                // After "--" the rest are file names even when they begin with a dash; the + 1
                // leaves out the "--" itself.
                files.insert(files.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
                break;
            } else if (args[i].size() > 1 && args[i][0] == '-') {
                return Usage("unknown option " + args[i]);
            } else {
                files.push_back(args[i]);
            }
        }
        if (files.size() != 2) return Usage("write takes JSON-FILE and FILE");
        return Write(files[0], files[1], library);
    }
    if (args[0] == "report") {
        std::string today;
        std::vector<std::string> files;
        // Unlike write, this loop has no "--" case: it is refused as an unknown option, so a file
        // whose name begins with a dash has to be given as "./-name".
        for (size_t i = 1; i < args.size(); ++i) {
            if (args[i] == "--today") {
                if (i + 1 == args.size()) return Usage("--today needs a date");
                today = args[++i];
            } else if (args[i].size() > 1 && args[i][0] == '-') {
                return Usage("unknown option " + args[i]);
            } else {
                files.push_back(args[i]);
            }
        }
        if (files.empty() || files.size() > 2) return Usage("report takes FILE and at most one HTML-FILE");
        return Report(files[0], files.size() == 2 ? files[1] : "", today);
    }
    return Usage("unknown command " + args[0]);
}

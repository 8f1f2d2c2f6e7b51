// The tamsolo-save program, run as a user would.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "persistence/record/nrbf_writer.h"
#include "persistence/record/play_history.h"
#include "persistence/record/prefs_json.h"
#include "persistence/record/save_file.h"
#include "test_support.h"

namespace tamsolo {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;
using testing::FixturePath;
using testing::ReadBytes;
using testing::ReadText;

// Runs the built program through the shell, one process per call, and compares its exit status and
// both output streams. Each test has a folder of its own; the names out and err in it are taken by
// the captured streams, which the next run overwrites.
class TamsoloSaveCli : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tamsolo-cli-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    struct Run {
        int status;
        std::string out;
        std::string err;
    };
    // The arguments are the test's own paths and words, quoted for the shell.
    Run Tool(const std::vector<std::string>& args) const {
        // The adjacent literals join into one quoted path. Single quotes keep the shell from
        // interpreting spaces and special characters; an argument holding a single quote would end
        // the quoting, so tests must not pass one.
        std::string command = "'" TAMSOLO_BINARY_DIR "/tamsolo-save'";
        for (const std::string& arg : args)
            command += " '" + arg + "'";
        command += " >'" + (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
        const int raw = std::system(command.c_str());
        // system() returns a wait status, not the exit code: it has to be decoded, and -1 stands
        // for an end without a normal exit, which no test expects.
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadText((dir / "out").string()),
                ReadText((dir / "err").string())};
    }

    fs::path dir;
};

// Goes both ways over the fixtures: binary to JSON must match the stored text exactly, and that
// JSON back to binary must match the stored bytes.
TEST_F(TamsoloSaveCli, DumpPrintsTheJsonFormAndWriteMakesTheSameFile) {
    for (const std::string& name : testing::FixtureNames()) {
        SCOPED_TRACE(name);
        const Run dump = Tool({"dump", FixturePath(name + ".bin")});
        EXPECT_EQ(dump.status, 0) << dump.err;
        EXPECT_TRUE(dump.err.empty()) << dump.err;
        EXPECT_EQ(dump.out, ReadText(FixturePath(name + ".json")));
        const fs::path written = dir / (name + ".bin");
        const Run write = Tool({"write", FixturePath(name + ".json"), written.string()});
        if (name == "all_null") {
            // No activity arrays: the app would set the file aside and start anew, so it is not written.
            EXPECT_EQ(write.status, 1);
            EXPECT_FALSE(fs::exists(written));
            continue;
        }
        EXPECT_EQ(write.status, 0) << write.err;
        EXPECT_EQ(ReadBytes(written.string()), ReadBytes(FixturePath(name + ".bin")));
    }
}

struct LimitCase {
    const char* name;
    std::function<void(Prefs&)> edit;
    std::string message;  ///< empty: within the limits
};

// A record the app would set aside, or would find a value in that it never stores, is refused by write
// with the words the app itself logs for that file; one just within the limits is written.
TEST_F(TamsoloSaveCli, WriteRefusesWhatTheAppWouldNotTakeInTheAppsOwnWords) {
    const fs::path target = dir / "file";
    // This message begins with the path of the file, which differs between the program's target
    // and the app's copy; the check of the app's words swaps the path for that reason.
    const std::string tooLarge = target.string() + " is too large (";
    const LimitCase cases[] = {
        {"huge name", [](Prefs& p) { p.playerName = std::string(20 << 20, 'a'); }, tooLarge},
        {"long name", [](Prefs& p) { p.playerName = std::string(25, 'a'); },
         "playerName has 25 characters, more than 24"},
        {"negative coins", [](Prefs& p) { p.goldCoins = -5; }, "goldCoins is -5, below 0"},
        {"negative starts", [](Prefs& p) { p.activityStartVal = INT32_MIN; },
         "activityStartVal is -2147483648, below 0"},
        {"negative stickers", [](Prefs& p) { (*p.rewardVal)[3] = -1; }, "rewardVal[3] is -1, below 0"},
        {"million activities", [](Prefs& p) { p.unlockedActivity->resize(1'000'000); },
         "unlockedActivity has 1000000 entries, more than 4096"},
        {"no activity arrays", [](Prefs& p) { p.activityOpened.reset(); },
         "the record has no activity arrays"},
        {"longest name", [](Prefs& p) { p.playerName = "\u00e9\u6771\U0001F600" + std::string(21, 'a'); },
         ""},
        {"longest arrays",
         [](Prefs& p) {
             p.rewardVal->resize(4096, INT32_MAX);
             p.productBought->resize(4096);
             p.unlockedActivity->resize(4096);
             p.activityOpened->resize(4096);
         },
         ""},
        {"largest counts", [](Prefs& p) { p.goldCoins = p.highScore = p.analytic_GameRunCount = INT32_MAX; },
         ""},
    };
    const Prefs defaults = testing::FixtureDefault();
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs record = defaults;
        c.edit(record);
        const fs::path json = dir / "record.json";
        // The stream is a temporary, so it is closed and flushed at the end of this statement,
        // before the program opens the file.
        std::ofstream(json, std::ios::binary) << PrefsJson::Print(record);
        std::ofstream(target, std::ios::binary | std::ios::trunc) << "old";
        const Run write = Tool({"write", json.string(), target.string()});

        // What the app makes of a file holding this record, written by other means.
        const fs::path appDir = dir / "app";
        // Emptied each round, because a file the app set aside in the round before would still be
        // there.
        fs::remove_all(appDir);
        fs::create_directory(appDir);
        // Encoded directly, which skips the checks of the write command and puts a record it
        // refuses before the loader.
        const Bytes bytes = NrbfWriter::Write(record);
        std::ofstream(appDir / "file", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        const SaveFile::Opened opened = SaveFile::LoadOrCreate(appDir / "file", defaults, {.sync = false});
        // The app has two answers to a bad record: it replaces the file and explains in loadError,
        // or it keeps the record and names the value in outOfRange.
        const bool setAside = opened.source == SaveFile::Opened::Source::Replaced;

        // An empty message marks a record at the limit. The longest name, for one, has 3
        // characters of 2, 3 and 4 bytes and 21 letters: 24 characters in 30 bytes.
        if (c.message.empty()) {
            EXPECT_EQ(write.status, 0) << write.err;
            const LoadResult written = SaveFile::Load(target);
            ASSERT_TRUE(written) << written.error;
            EXPECT_EQ(*written.prefs, record);
            EXPECT_EQ(opened.source, SaveFile::Opened::Source::Loaded);
            EXPECT_TRUE(opened.outOfRange.empty()) << opened.outOfRange;
            continue;
        }
        EXPECT_EQ(write.status, 1);
        EXPECT_NE(write.err.find(c.message), std::string::npos) << write.err;
        EXPECT_EQ(ReadText(target.string()), "old");
        const std::string appSays = setAside ? opened.loadError : opened.outOfRange;
        const std::string appWords =
            c.message == tooLarge ? (appDir / "file").string() + " is too large (" : c.message;
        EXPECT_NE(appSays.find(appWords), std::string::npos) << appSays;
        // A record the app can use it keeps as it is, whatever the value: nothing an earlier version
        // wrote is lost.
        if (!setAside) {
            EXPECT_EQ(opened.prefs, record);
        }
    }
}

TEST_F(TamsoloSaveCli, DumpNamesAValueTheAppNeverStoresAndPrintsTheRecordAllTheSame) {
    Prefs record = testing::FixtureDefault();
    record.goldCoins = -5;
    const fs::path file = dir / "file";
    // Save itself takes the negative value; the write command would refuse it, so the file is made
    // this way.
    ASSERT_TRUE(SaveFile::Save(record, file, {.sync = false}));
    const Run dump = Tool({"dump", file.string()});
    EXPECT_EQ(dump.status, 0);
    // Compared as a whole, so a second line on the error stream would fail too, while the status
    // stays 0.
    EXPECT_EQ(dump.err, "tamsolo-save: " + file.string() + ": goldCoins is -5, below 0\n");
    EXPECT_EQ(dump.out, PrefsJson::Print(record));
}

TEST_F(TamsoloSaveCli, BadInputIsNamedOnStderrWithAFailingStatus) {
    const fs::path text = dir / "notes.txt";
    // One file serves for both faults: it is not a binary save for dump, and for write it is a
    // JSON object that lacks the other fields.
    std::ofstream(text) << "{\"gameAudio\": true}";
    const fs::path target = dir / "file";
    std::ofstream(target) << "old";

    const Run notSave = Tool({"dump", text.string()});
    EXPECT_EQ(notSave.status, 1);
    EXPECT_NE(notSave.err.find("notes.txt: byte 0: not a binary object message"), std::string::npos)
        << notSave.err;
    EXPECT_TRUE(notSave.out.empty());

    const Run badJson = Tool({"write", text.string(), target.string()});
    EXPECT_EQ(badJson.status, 1);
    EXPECT_NE(badJson.err.find("field \"gameMusic\" is missing"), std::string::npos) << badJson.err;
    EXPECT_EQ(ReadText(target.string()), "old");

    const Run missing = Tool({"dump", (dir / "none").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("No such file"), std::string::npos) << missing.err;
}

TEST_F(TamsoloSaveCli, HelpAndUsage) {
    const Run help = Tool({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("tamsolo-save dump FILE"), std::string::npos);
    // Status 2 marks a wrong command line, 1 a command that was understood but failed. The rows
    // are no command, too few arguments, an unknown command and an unknown option.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {}, {"dump"}, {"write", "a"}, {"load", "x"}, {"write", "--x", "a", "b"}}) {
        const Run run = Tool(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("Usage:"), std::string::npos);
    }
}

TEST_F(TamsoloSaveCli, WriteTakesALibraryName) {
    const fs::path written = dir / "file";
    const Run write = Tool({"write", "--library", "Other", FixturePath("default.json"), written.string()});
    EXPECT_EQ(write.status, 0) << write.err;
    const Run dump = Tool({"dump", written.string()});
    EXPECT_EQ(dump.out, ReadText(FixturePath("default.json")));
    // The name stored in the fixture takes 70 bytes and Other takes 5, so the file shrinks by 65.
    // The JSON form is unchanged, as it does not carry the library name.
    EXPECT_EQ(ReadBytes(written.string()).size(), ReadBytes(FixturePath("default.bin")).size() - 70 + 5);
}

TEST_F(TamsoloSaveCli, ReportReadsTheSaveFileAndTheHistoryBesideIt) {
    Prefs record = testing::FixtureDefault();
    // The angle brackets have to come out as entities, or the name would become markup in the
    // page.
    record.playerName = "Ada<b>";
    ASSERT_TRUE(SaveFile::Save(record, dir / "file"));
    PlayHistory h;
    h.At(*PlayHistory::ParseDay("2027-01-03")).stickers = 5;
    h.subjects = {{"Numbers", 2, 10}};
    std::string error;
    // The report command is given the save file alone and looks for the history under this name in
    // the same folder.
    ASSERT_TRUE(h.Save(dir / PlayHistory::FileName, error)) << error;

    const fs::path html = dir / "report.html";
    // A fixed day keeps the stickers of 2027-01-03 within the four weeks, whatever the date of the
    // run.
    const Run report = Tool({"report", "--today", "2027-01-03", (dir / "file").string(), html.string()});
    EXPECT_EQ(report.status, 0) << report.err;
    EXPECT_TRUE(report.err.empty()) << report.err;
    const std::string page = ReadText(html.string());
    EXPECT_NE(page.find("Progress of Ada&lt;b&gt;"), std::string::npos);
    EXPECT_NE(page.find("5 stickers in four weeks."), std::string::npos);
    EXPECT_NE(page.find("<th>Numbers</th><td>2 of 10</td>"), std::string::npos);

    // A damaged history: one line, and the record alone still makes the page, on the standard output.
    std::ofstream(dir / PlayHistory::FileName, std::ios::trunc) << "{\"days\": [";
    // Without a second path the page goes to standard output. The history is optional: its damage
    // costs the days, so the 5 stickers become 0, and the status stays 0.
    const Run damaged = Tool({"report", "--today", "2027-01-03", (dir / "file").string()});
    EXPECT_EQ(damaged.status, 0);
    EXPECT_NE(damaged.err.find("history.json: not a JSON object; the report has no days"), std::string::npos)
        << damaged.err;
    EXPECT_NE(damaged.out.find("0 stickers in four weeks."), std::string::npos);

    // Wrong arguments end with 2 and failed work with 1, as for the other commands. In the last
    // row the folder no-folder does not exist and the path ends in a slash, so no file can be
    // created there.
    const struct {
        std::vector<std::string> args;
        int status;
        const char* message;
    } faults[] = {
        {{"report", (dir / "nothing").string()}, 1, "nothing"},
        {{"report", "--today", "someday", (dir / "file").string()}, 2, "--today takes a date"},
        {{"report"}, 2, "report takes FILE"},
        {{"report", (dir / "file").string(), (dir / "no-folder" / "x" / "\x01").string() + "/"},
         1,
         "nothing was written"},
    };
    for (const auto& f : faults) {
        SCOPED_TRACE(f.message);
        const Run run = Tool(f.args);
        EXPECT_EQ(run.status, f.status);
        EXPECT_NE(run.err.find(f.message), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace tamsolo

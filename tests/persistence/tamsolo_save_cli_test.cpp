// The tamsolo-save program, run as a user would.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>

#include "test_support.h"

namespace tamsolo {
namespace {

namespace fs = std::filesystem;
using testing::FixturePath;
using testing::ReadBytes;
using testing::ReadText;

// Each test gets its own temp directory, which holds the captured output and the files the program
// writes, and is removed with them afterwards.
class TamsoloSaveCli : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tamsolo-cli-XXXXXX").string();
        // mkdtemp replaces the X's in place, so the pattern has to be a writable string, and dir
        // is taken from it after the call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    struct Run {
        // The exit code that the shell passes on, or -1 when the shell itself did not exit
        // normally.
        int status;
        std::string out;
        std::string err;
    };
    // The arguments are the test's own paths and words, quoted for the shell.
    Run Tool(const std::vector<std::string>& args) const {
        std::string command = "'" TAMSOLO_BINARY_DIR "/tamsolo-save'";
        for (const std::string& arg : args)
            command += " '" + arg + "'";
        // Every run overwrites the same two files, so their text is read back into the Run before
        // the next call can replace it.
        command += " >'" + (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadText((dir / "out").string()),
                ReadText((dir / "err").string())};
    }

    fs::path dir;
};

TEST_F(TamsoloSaveCli, DumpPrintsTheJsonFormAndWriteMakesTheSameFile) {
    for (const std::string& name : testing::FixtureNames()) {
        SCOPED_TRACE(name);
        const Run dump = Tool({"dump", FixturePath(name + ".bin")});
        EXPECT_EQ(dump.status, 0) << dump.err;
        EXPECT_EQ(dump.out, ReadText(FixturePath(name + ".json")));
        const fs::path written = dir / (name + ".bin");
        const Run write = Tool({"write", FixturePath(name + ".json"), written.string()});
        EXPECT_EQ(write.status, 0) << write.err;
        EXPECT_EQ(ReadBytes(written.string()), ReadBytes(FixturePath(name + ".bin")));
    }
}

TEST_F(TamsoloSaveCli, BadInputIsNamedOnStderrWithAFailingStatus) {
    const fs::path text = dir / "notes.txt";
    // Valid JSON with a single field serves both failures: dump finds no binary message in it, and
    // write finds the next field missing.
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
    // A failed write must leave the existing target as it was.
    EXPECT_EQ(ReadText(target.string()), "old");

    const Run missing = Tool({"dump", (dir / "none").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("No such file"), std::string::npos) << missing.err;
}

TEST_F(TamsoloSaveCli, HelpAndUsage) {
    const Run help = Tool({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("tamsolo-save dump FILE"), std::string::npos);
    // In turn: no command, a missing file, a missing second path, an unknown command and an
    // unknown option. Usage errors exit with 2, which keeps them apart from the 1 for bad input.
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
    // The library name does not show in the JSON form, so the dump still equals the fixture.
    EXPECT_EQ(dump.out, ReadText(FixturePath("default.json")));
    // Only the library name may change the size: the 5 bytes of "Other" stand in place of 70. Both
    // lengths are below 128, so the length prefix takes one byte either way.
    EXPECT_EQ(ReadBytes(written.string()).size(), ReadBytes(FixturePath("default.bin")).size() - 70 + 5);
}

}  // namespace
}  // namespace tamsolo

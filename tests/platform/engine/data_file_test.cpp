/*
 * Checks that data files are read and written only when they are plain files, and that log files
 * stay bounded in size. Each test works in a fresh temporary folder and puts pipes, folders, links
 * or oversized files where a data file is expected. The first tests call the read and open
 * functions directly; the later ones also go through Log, whose file is held by the world, so a
 * QuietWorld must exist before Log::SetFile is called.
 */
#include "platform/engine/data_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/engine/log.h"
#include "tests/support/quiet_world.h"

namespace tamsolo {
namespace {

namespace fs = std::filesystem;

class DataFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tamsolo-datafile-XXXXXX").string();
        // mkdtemp replaces the X's inside the buffer it is given, so the pattern must be a
        // writable string, and it holds the real folder name only after the call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

// Each case puts something in the file's place; none may block, and only a small regular file reads.
TEST_F(DataFileTest, OnlyASmallRegularFileIsRead) {
    using Status = DataFileRead::Status;
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        Status status;
        const char* error;
    };
    const Case cases[] = {
        {"missing", [](const fs::path&) {}, Status::Missing, "No such file"},
        {"regular", [](const fs::path& p) { std::ofstream(p) << "hello"; }, Status::Ok, ""},
        {"at the limit", [](const fs::path& p) { std::ofstream(p) << std::string(64, 'x'); }, Status::Ok, ""},
        {"past the limit", [](const fs::path& p) { std::ofstream(p) << std::string(65, 'x'); },
         Status::Refused, "too large"},
        {"named pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, Status::Refused,
         "not a regular file"},
        {"folder", [](const fs::path& p) { fs::create_directory(p); }, Status::Refused, "not a regular file"},
        {"device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, Status::Refused,
         "not a regular file"},
    };
    for (const Case& c : cases) {
        const fs::path path = dir / c.name;
        c.make(path);
        // The limit is inclusive: 64 bytes are read and 65 are refused. The pipe has no writer and
        // /dev/zero has no end, so an attempt to read either like a file would hang the test
        // instead of failing it.
        const DataFileRead read = ReadDataFile(path, 64);
        EXPECT_EQ(read.status, c.status) << c.name;
        EXPECT_NE(read.error.find(c.error), std::string::npos) << c.name << ": " << read.error;
        if (c.status == Status::Ok) {
            EXPECT_EQ(read.bytes.size(), fs::file_size(path)) << c.name;
        }
    }
}

TEST_F(DataFileTest, WritingRefusesAPipeAtOnce) {
    const fs::path pipe = dir / "log.txt";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    std::string error, setAside;
    EXPECT_EQ(OpenDataFileForWrite(pipe, true, error, setAside),
              -1);  // no reader: would block without O_NONBLOCK
    EXPECT_FALSE(error.empty());

    const fs::path file = dir / "audio.log";
    std::ofstream(file) << "old text";
    // Without append the file is emptied on opening, so the size is 0 before anything is written.
    // The descriptor belongs to the caller, who must close it.
    const int fd = OpenDataFileForWrite(file, false, error, setAside);
    ASSERT_GE(fd, 0) << error;
    ::close(fd);
    EXPECT_EQ(fs::file_size(file), 0u);
}

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Someone's link in the data folder must not make the app overwrite or grow the file it points at.
TEST_F(DataFileTest, ALinkIsMovedAsideAndNeverWrittenThrough) {
    const fs::path target = dir / "precious.txt";
    const struct {
        const char* what;
        bool append;
        bool dangling;
        const char* taken;  // a name already there, or null
        const char* aside;
    } cases[] = {
        {"appending", true, false, nullptr, "log.txt.link"},
        {"emptying", false, false, nullptr, "log.txt.link"},
        {"dangling", true, true, nullptr, "log.txt.link"},
        {"the first name taken", false, false, "log.txt.link", "log.txt.link-2"},
    };
    for (const auto& c : cases) {
        // The case before left a plain log.txt and a moved link behind, and either would change
        // the outcome of this one.
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(target) << "keep me";
        const fs::path path = dir / "log.txt";
        fs::create_symlink(c.dangling ? dir / "nowhere" : target, path);
        // Occupies the first name a link would be moved to. The link must then go to
        // log.txt.link-2, leaving the earlier file in its place.
        if (c.taken) std::ofstream(dir / c.taken) << "earlier";
        std::string error, setAside;
        const int fd = OpenDataFileForWrite(path, c.append, error, setAside);
        ASSERT_GE(fd, 0) << c.what << ": " << error;
        EXPECT_EQ(::write(fd, "new", 3), 3);
        ::close(fd);
        EXPECT_EQ(Read(target), "keep me") << c.what;
        // Opening a dangling link with plain create semantics would make the file it points at, so
        // its absence shows that the link was not followed.
        EXPECT_FALSE(fs::exists(dir / "nowhere")) << c.what;
        EXPECT_FALSE(fs::is_symlink(path)) << c.what;
        EXPECT_EQ(Read(path), "new") << c.what;
        // The link itself survives under the new name, and the message handed back in setAside
        // tells the user which name that is.
        EXPECT_TRUE(fs::is_symlink(dir / c.aside)) << c.what;
        EXPECT_NE(setAside.find(c.aside), std::string::npos) << c.what << ": " << setAside;
    }
    std::string error, setAside;
    const int fd = OpenDataFileForWrite(dir / "log.txt", true, error, setAside);  // a plain file now
    ::close(fd);
    EXPECT_TRUE(setAside.empty()) << setAside;

    // The log file says so in its first line.
    fs::remove(dir / "audio.log");
    fs::create_symlink(target, dir / "audio.log");
    test::QuietWorld world;
    Log::SetFile(dir / "audio.log");
    Log::Info("after");
    // An empty path closes the log, so its text is complete before it is read back.
    Log::SetFile({});
    EXPECT_EQ(Read(target), "keep me");
    // Searching backwards from position 0 can match only at the very start, so the result is 0
    // exactly when the file begins with the warning.
    EXPECT_EQ(
        Read(dir / "audio.log").rfind("warning: " + (dir / "audio.log").string() + " was a symbolic link", 0),
        0u)
        << Read(dir / "audio.log");
}

TEST_F(DataFileTest, TheLogFileIsStartedAfreshPastItsLimitAndAPipeIsNotWaitedOn) {
    const fs::path pipe = dir / "pipe.txt";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    test::QuietWorld world;  // the log file is the world's
    Log::SetFile(pipe);      // returns at once; the lines go nowhere
    Log::Info("into no file");

    const fs::path file = dir / "log.txt";
    std::ofstream(file) << std::string(2 * 1024 * 1024, 'x') << '\n';  // a log grown by an older build
    Log::SetFile(file);
    Log::Info("first line");
    // The oversized text was moved away whole, 2 * 1024 * 1024 bytes plus its newline, and the new
    // file holds one short line.
    EXPECT_LT(fs::file_size(file), 100u);
    EXPECT_EQ(fs::file_size(dir / "log.txt.old"), 2u * 1024 * 1024 + 1);
    // 2100 lines of at least 1000 bytes make 2,100,000 bytes or more, while two files of 1 MiB
    // hold 2,097,152. The log therefore has to start afresh repeatedly while it is open, and the 2
    // MiB .old file from above has to be replaced by a smaller one.
    const std::string line(1000, 'y');
    for (int i = 0; i < 2100; ++i)
        Log::Info(line);  // about 2 MiB more
    Log::SetFile({});
    EXPECT_LE(fs::file_size(file), 1024u * 1024);
    EXPECT_LE(fs::file_size(dir / "log.txt.old"), 1024u * 1024);
}

}  // namespace
}  // namespace tamsolo

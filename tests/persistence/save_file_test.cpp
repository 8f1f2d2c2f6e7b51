/*
 * Exercises saving and loading of the record against real files in a temporary folder. Save must
 * replace the whole file or leave the old one untouched, with no temporary left behind.
 * LoadOrCreate reports through its source what it did: loaded the file, fitted an older record,
 * created a default, replaced a damaged file after moving it aside, or left a file as it was.
 * Tests compare file bytes as well as records, and list the folder to find leftovers.
 */
#include "persistence/record/save_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "persistence/record/nrbf_writer.h"
#include "persistence/record/prefs_json.h"
#include "test_support.h"

namespace tamsolo {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;
using testing::FixturePath;
using testing::ReadBytes;
using Source = SaveFile::Opened::Source;

class SaveFileTest : public ::testing::Test {
protected:
    // mkdtemp overwrites the X's of the pattern in place, so the folder is new for each test and
    // dir is taken from the pattern afterwards.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tamsolo-save-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        file = dir / "file";
    }
    void TearDown() override { fs::remove_all(dir); }

    static void WriteFile(const fs::path& path, const Bytes& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Everything in the folder but the save file itself.
    std::vector<fs::path> Others() const {
        std::vector<fs::path> others;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.path() != file) others.push_back(entry.path());
        }
        return others;
    }
    // Leaves out the sync step, for comparison with a save under the default options.
    static SaveFile::SaveOptions Quick() {
        SaveFile::SaveOptions options;
        options.sync = false;
        return options;
    }

    fs::path dir;
    fs::path file;
    Prefs defaults = testing::FixtureDefault();
};

TEST_F(SaveFileTest, SaveReplacesTheWholeFileAndLeavesNothingElse) {
    // The first save is the longer one, so bytes of it would remain if the second wrote over the
    // file in place.
    Prefs prefs = defaults;
    prefs.playerName = "A much longer name than the next save will have";
    ASSERT_TRUE(SaveFile::Save(prefs, file));
    prefs.playerName.reset();
    prefs.goldCoins = 40;
    for (const auto& options : {SaveFile::SaveOptions{}, Quick()}) {
        const auto saved = SaveFile::Save(prefs, file, options);
        ASSERT_TRUE(saved) << saved.error;
        EXPECT_EQ(ReadBytes(file.string()), NrbfWriter::Write(prefs));  // no stale tail
        const LoadResult loaded = SaveFile::Load(file);
        ASSERT_TRUE(loaded) << loaded.error;
        EXPECT_EQ(*loaded.prefs, prefs);
    }
    EXPECT_TRUE(Others().empty());
}

TEST_F(SaveFileTest, FirstStartWritesTheDefaultRecord) {
    const SaveFile::Opened opened = SaveFile::LoadOrCreate(file, defaults);
    EXPECT_EQ(opened.source, Source::Created);
    EXPECT_TRUE(opened.saveError.empty()) << opened.saveError;
    EXPECT_EQ(opened.prefs, defaults);
    EXPECT_EQ(ReadBytes(file.string()), ReadBytes(FixturePath("default.bin")));
    EXPECT_TRUE(SaveFile::Load(file).prefs->firstRun);
    EXPECT_TRUE(SaveFile::Load(dir / "missing").fileMissing);
}

TEST_F(SaveFileTest, UsableFilesAreLoadedOrFittedAndNotRewritten) {
    struct Case {
        const char* fixture;
        Bytes tail;
        Source source;
    };
    const Case cases[] = {
        {"name_ascii", {}, Source::Loaded},
        {"default", {0x0f, 0x05, 0x00, 0x00}, Source::Loaded},  // stale bytes of an older, longer save
        {"few_activities", {}, Source::Migrated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        Bytes bytes = ReadBytes(FixturePath(std::string(c.fixture) + ".bin"));
        // The tail goes after a complete message, so the reader has to stop at the end of the
        // message and ignore the rest.
        bytes.insert(bytes.end(), c.tail.begin(), c.tail.end());
        WriteFile(file, bytes);
        const SaveFile::Opened opened = SaveFile::LoadOrCreate(file, defaults);
        EXPECT_EQ(opened.source, c.source);
        EXPECT_TRUE(opened.outOfRange.empty()) << opened.outOfRange;
        EXPECT_EQ(opened.prefs.unlockedActivity->size(), 12u);
        // Even a fitted record is changed in memory alone; the file keeps its bytes until
        // something saves.
        EXPECT_EQ(ReadBytes(file.string()), bytes);
        EXPECT_TRUE(Others().empty());
    }
    // Relies on few_activities being the last case: the file still holds it, and since it was not
    // rewritten it is fitted again.
    const SaveFile::Opened migrated = SaveFile::LoadOrCreate(file, defaults);
    EXPECT_EQ(migrated.prefs.firstTimeOpenTime.Ticks(), 638199144001234567);
    EXPECT_EQ((*migrated.prefs.activityOpened)[0], true);
    EXPECT_EQ((*migrated.prefs.unlockedActivity)[2], false);
}

TEST_F(SaveFileTest, AnUnusableFileIsKeptAsideAndReplacedByTheDefault) {
    const Bytes fixture = ReadBytes(FixturePath("name_ascii.bin"));
    const Bytes cases[] = {
        Bytes{},                                                  // empty
        Bytes{'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'},  // not a message at all
        Bytes(fixture.begin(), fixture.begin() + 300),            // cut short by a crash
        ReadBytes(FixturePath("all_null.bin")),                   // no activity arrays
    };
    std::vector<fs::path> kept;
    // Each round overwrites the default that the round before left in the file, so the copy set
    // aside holds that round's bytes.
    for (const Bytes& bytes : cases) {
        WriteFile(file, bytes);
        const SaveFile::Opened opened = SaveFile::LoadOrCreate(file, defaults);
        EXPECT_EQ(opened.source, Source::Replaced);
        EXPECT_FALSE(opened.loadError.empty());
        EXPECT_TRUE(opened.saveError.empty()) << opened.saveError;
        EXPECT_EQ(opened.prefs, defaults);
        EXPECT_EQ(ReadBytes(file.string()), NrbfWriter::Write(defaults));
        ASSERT_FALSE(opened.damagedCopy.empty());
        EXPECT_EQ(opened.damagedCopy.parent_path(), dir);
        // A result of 0 from rfind with start 0 means the name begins with this prefix.
        EXPECT_EQ(opened.damagedCopy.filename().string().rfind("file.damaged-", 0), 0u);
        EXPECT_EQ(ReadBytes(opened.damagedCopy.string()), bytes);
        kept.push_back(opened.damagedCopy);
    }
    // Each damaged file got a name of its own, even within the same clock tick.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(std::unique(kept.begin(), kept.end()), kept.end());
    // Four copies and nothing more: no temporary stays beside them.
    EXPECT_EQ(Others().size(), std::size(cases));
}

TEST_F(SaveFileTest, NamesTakenAsideGetANumber) {
    // A fixed time makes the names collide on purpose. Its last seven digits are the fraction of
    // the second; the first copy has no number and the next ones count from 2.
    const DateTime when = *DateTime::FromParts(2023, 5, 17, 10, 0, 0, 1234567, DateTime::Kind::Local);
    std::string error;
    std::vector<fs::path> moved;
    for (const uint8_t content : {uint8_t{1}, uint8_t{2}, uint8_t{3}}) {
        WriteFile(file, {content});
        moved.push_back(SaveFile::MoveAside(file, when, error));
        ASSERT_FALSE(moved.back().empty()) << error;
        EXPECT_FALSE(fs::exists(file));
    }
    EXPECT_EQ(moved[0], dir / "file.damaged-2023-05-17_10-00-00.1234567");
    EXPECT_EQ(moved[1], dir / "file.damaged-2023-05-17_10-00-00.1234567-2");
    EXPECT_EQ(moved[2], dir / "file.damaged-2023-05-17_10-00-00.1234567-3");
    EXPECT_EQ(ReadBytes(moved[0].string()), (Bytes{1}));
    EXPECT_EQ(ReadBytes(moved[2].string()), (Bytes{3}));
}

TEST_F(SaveFileTest, ADirectoryOrPipeInThePlaceOfTheFileIsNotReadAsOne) {
    fs::create_directory(file);
    EXPECT_NE(SaveFile::Load(file).error.find("not a regular file"), std::string::npos);
    fs::remove(file);
    // Opening a FIFO for reading normally blocks until some process opens it for writing, and here
    // none does.
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    const LoadResult pipe = SaveFile::Load(file);  // must not wait for a writer
    EXPECT_FALSE(pipe);
    // Something is there, so this must not look like a first start.
    EXPECT_FALSE(pipe.fileMissing);
}

TEST_F(SaveFileTest, AFileThatCannotBeReadStaysAsItIsAndNothingIsWritten) {
    const Bytes old = ReadBytes(FixturePath("name_ascii.bin"));
    WriteFile(file, old);
    SaveFile::Opened opened;
    {
        // The inner scope gives the descriptors back before the checks below, which open files
        // themselves.
        testing::NoFreeDescriptors full;
        opened = SaveFile::LoadOrCreate(file, defaults);
    }
    // Unread differs from Replaced: the contents were not judged, so the file may well be good, as
    // the later Load shows.
    EXPECT_EQ(opened.source, Source::Unread);
    EXPECT_NE(opened.loadError.find("Too many open files"), std::string::npos) << opened.loadError;
    EXPECT_EQ(opened.prefs, defaults);
    EXPECT_EQ(ReadBytes(file.string()), old);
    EXPECT_TRUE(Others().empty());
    const LoadResult later = SaveFile::Load(file);
    EXPECT_TRUE(later) << later.error;
}

// Root ignores permission bits, so the failures are made in ways that hold for root too.
TEST_F(SaveFileTest, AFailedSaveLeavesTheOldFileAndNoTemporary) {
    const Bytes old = ReadBytes(FixturePath("name_ascii.bin"));
    WriteFile(file, old);
    Prefs changed = defaults;
    changed.goldCoins = 5;

    // The folder is a regular file: nothing can be created in it.
    const fs::path notAFolder = dir / "plain";
    WriteFile(notAFolder, {1});
    const auto intoFile = SaveFile::Save(changed, notAFolder / "file");
    EXPECT_FALSE(intoFile);
    EXPECT_NE(intoFile.error.find("Not a directory"), std::string::npos) << intoFile.error;
    // Removed here, as the folder listing at the end counts leftovers.
    fs::remove(notAFolder);

    // The disk fills up while writing: a file-size limit of 100 bytes makes write() fail with EFBIG.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    rlimit tight = limit;
    // Only the soft limit is lowered. An unprivileged process could not raise a lowered hard limit
    // again.
    tight.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    const auto full = SaveFile::Save(changed, file);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // Both settings are restored before the checks, whose own output might otherwise hit the
    // limit.
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(full);
    EXPECT_NE(full.error.find("cannot write"), std::string::npos) << full.error;

    // The final rename fails: a folder is where the file should go.
    const fs::path occupied = dir / "occupied";
    fs::create_directories(occupied / "inside");
    // The rename comes after the new contents are written, so this case leaves a complete
    // temporary to be cleaned up.
    const auto renamed = SaveFile::Save(changed, occupied);
    EXPECT_FALSE(renamed);
    EXPECT_NE(renamed.error.find("cannot replace"), std::string::npos) << renamed.error;
    fs::remove_all(occupied);

    EXPECT_EQ(ReadBytes(file.string()), old);
    EXPECT_TRUE(Others().empty());
}

TEST_F(SaveFileTest, AFileThatCannotBeMovedAsideIsNotOverwritten) {
    // The rename fails because the name is too long once the suffix is added.
    const fs::path longName = dir / std::string(250, 'f');
    // 250 characters fit the usual limit of 255 for a file name; a suffix such as
    // .damaged-2023-05-17_10-00-00.1234567 adds 36 and makes 286.
    WriteFile(longName, {9, 9, 9});
    const SaveFile::Opened opened = SaveFile::LoadOrCreate(longName, defaults);
    // The contents are as useless as in the replaced cases, but without a copy the default is not
    // written, so the source is Unread.
    EXPECT_EQ(opened.source, Source::Unread);
    EXPECT_TRUE(opened.damagedCopy.empty());
    EXPECT_NE(opened.loadError.find("could not be moved aside"), std::string::npos) << opened.loadError;
    EXPECT_EQ(opened.prefs, defaults);
    EXPECT_EQ(ReadBytes(longName.string()), (Bytes{9, 9, 9}));
}

}  // namespace
}  // namespace tamsolo

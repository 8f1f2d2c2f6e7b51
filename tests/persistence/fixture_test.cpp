// The reference serializer's files: read exactly, printed exactly, written back byte for byte.

#include <gtest/gtest.h>

#include "persistence/record/nrbf_reader.h"
#include "persistence/record/nrbf_writer.h"
#include "persistence/record/prefs_json.h"
#include "test_support.h"

namespace tamsolo {
namespace {

using testing::Bytes;
using testing::FixtureNames;
using testing::FixturePath;
using testing::ReadBytes;
using testing::ReadText;

// The parameter is a fixture's base name, which leads to a .bin file and the .json text for the
// same record. Using GetParam() in member initialisers works because GoogleTest sets the parameter
// before it constructs the fixture.
class FixtureTest : public ::testing::TestWithParam<std::string> {
protected:
    Bytes bin = ReadBytes(FixturePath(GetParam() + ".bin"));
    std::string json = ReadText(FixturePath(GetParam() + ".json"));
};

TEST_P(FixtureTest, ReadsAsItsJsonAndWritesBackByteForByte) {
    // A fixture that came back empty is reported here, before its content is compared with
    // anything.
    ASSERT_FALSE(bin.empty());
    ASSERT_FALSE(json.empty());
    const LoadResult read = NrbfReader::Read(bin);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(PrefsJson::Print(*read.prefs), json);
    EXPECT_EQ(NrbfWriter::Write(*read.prefs), bin);
}

// Starts from the text instead of the bytes, so a value that the JSON form dropped would show up
// as a difference in the binary output.
TEST_P(FixtureTest, JsonFormParsesToTheSameRecord) {
    const LoadResult parsed = PrefsJson::Parse(json);
    ASSERT_TRUE(parsed) << parsed.error;
    EXPECT_EQ(NrbfWriter::Write(*parsed.prefs), bin);
    EXPECT_EQ(PrefsJson::Print(*parsed.prefs), json);
}

TEST_P(FixtureTest, EveryTruncationIsRefusedWithAReason) {
    // Runs from no bytes up to one byte short of the whole, so losing only the last byte must also
    // be refused.
    for (size_t length = 0; length < bin.size(); ++length) {
        const LoadResult read = NrbfReader::Read(std::span<const uint8_t>(bin.data(), length));
        ASSERT_FALSE(read) << "prefix of " << length << " bytes";
        ASSERT_FALSE(read.error.empty());
    }
}

TEST_P(FixtureTest, StaleBytesAfterTheEndAreIgnored) {
    Bytes longer = bin;
    // Appended behind a complete message, these bytes must neither cause an error nor change the
    // record, which means reading stops at the message end.
    const Bytes stale = {0x0f, 0x09, 0x00, 0xff, 0xff, 0x0b, 0x00};
    longer.insert(longer.end(), stale.begin(), stale.end());
    const LoadResult read = NrbfReader::Read(longer);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(PrefsJson::Print(*read.prefs), json);
}

INSTANTIATE_TEST_SUITE_P(Nrbf, FixtureTest, ::testing::ValuesIn(FixtureNames()),
                         [](const auto& param) { return param.param; });

TEST(FixtureRecords, TheDefaultAndTheConstructedRecordAreTheFixtures) {
    EXPECT_EQ(NrbfWriter::Write(testing::FixtureDefault()), ReadBytes(FixturePath("default.bin")));
    // A default-constructed Prefs corresponds to the all_null fixture, unlike the default record
    // above, which has a file of its own.
    EXPECT_EQ(NrbfWriter::Write(Prefs()), ReadBytes(FixturePath("all_null.bin")));
}

TEST(FixtureRecords, NameAsciiHoldsTheFirstStartValues) {
    const LoadResult read = NrbfReader::Read(ReadBytes(FixturePath("name_ascii.bin")));
    ASSERT_TRUE(read) << read.error;
    const Prefs& prefs = *read.prefs;
    EXPECT_EQ(prefs.PlayerName(), "Sam");
    EXPECT_FALSE(prefs.FirstRun());
    EXPECT_EQ(prefs.FirstTimeOpenTime().ToString(), "2023-05-17 10:00:00");
    // Ticks are 100 nanoseconds, so this is 0.1234567 seconds past the full second, a part that
    // the printed time leaves out.
    EXPECT_EQ(prefs.FirstTimeOpenTime().SubSecondTicks(), 1234567);
    EXPECT_EQ(prefs.FirstTimeOpenTime().GetKind(), DateTime::Kind::Local);
    EXPECT_EQ(prefs.LastNotificationFireTime(), prefs.FirstTimeOpenTime().AddHours(24));
}

TEST(FixtureRecords, TheLibraryNameIsAParameter) {
    Prefs prefs = testing::FixtureDefault();
    const std::string name = "Tamsolo, Version=2.1.0.0, Culture=neutral, PublicKeyToken=null";
    const Bytes bytes = NrbfWriter::Write(prefs, name);
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), name.begin(), name.end()), bytes.end());
    // The default library name takes 70 bytes and this one 62, so the file shrinks by 8. Both
    // lengths are below 128 and fit a one-byte length prefix, so nothing else changes size.
    EXPECT_EQ(bytes.size(), ReadBytes(FixturePath("default.bin")).size() + name.size() - 70);
    const LoadResult read = NrbfReader::Read(bytes);
    ASSERT_TRUE(read) << read.error;
    // Reading succeeds under another library name, so the reader does not insist on the default
    // one.
    EXPECT_EQ(*read.prefs, prefs);
}

}  // namespace
}  // namespace tamsolo

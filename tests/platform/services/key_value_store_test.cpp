#include "platform/services/key_value_store.h"

#include "platform/engine/log.h"
#include "temp_folder.h"
#include "tests/support/deep_json.h"
#include "tests/support/quiet_world.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>

namespace tamsolo {
namespace {

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override { KeyValueStore::SetFolder(folder.Path()); }
    test::QuietWorld world;  // the store belongs to the world
    // Forgets what is in memory, so the next read comes from the file.
    void Reload() { KeyValueStore::SetFolder(folder.Path()); }
    std::filesystem::path File() const { return folder.Path() / "settings.json"; }

    TempFolder folder;
};

TEST_F(KeyValueStoreTest, ValuesSurviveSaveAndReload) {
    const std::string tricky = "Ada \"Lovelace\"\n\t\\ \xc3\xa9\xe2\x98\x85";
    KeyValueStore::SetInt("Letters_A", 1);
    KeyValueStore::SetInt("min", std::numeric_limits<int>::min());
    KeyValueStore::SetInt("max", std::numeric_limits<int>::max());
    KeyValueStore::SetFloat("volume", 0.3f);
    KeyValueStore::SetFloat("whole", 2.0f);
    KeyValueStore::SetString("name", tricky);
    KeyValueStore::SetString("empty", "");
    KeyValueStore::SetInt("gone", 5);
    KeyValueStore::DeleteKey("gone");
    ASSERT_TRUE(KeyValueStore::Save());

    // Readable by people and by any JSON reader, with the natural types.
    const nlohmann::json doc = nlohmann::json::parse(TempFolder::Read(File()));
    EXPECT_EQ(doc["Letters_A"], 1);
    EXPECT_EQ(doc["volume"].dump(), "0.3");
    EXPECT_TRUE(doc["whole"].is_number_float());
    EXPECT_FALSE(doc.contains("gone"));

    Reload();
    EXPECT_EQ(KeyValueStore::GetInt("Letters_A", 0), 1);
    EXPECT_EQ(KeyValueStore::GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(KeyValueStore::GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(KeyValueStore::GetFloat("volume"), 0.3f);
    EXPECT_EQ(KeyValueStore::GetFloat("whole"), 2.0f);
    EXPECT_EQ(KeyValueStore::GetString("name"), tricky);
    EXPECT_TRUE(KeyValueStore::HasKey("empty"));
    EXPECT_FALSE(KeyValueStore::HasKey("gone"));
    // Defaults: for a missing key, and for a key of another type.
    EXPECT_EQ(KeyValueStore::GetInt("Letters_B", 7), 7);
    EXPECT_EQ(KeyValueStore::GetInt("name", 7), 7);
    EXPECT_EQ(KeyValueStore::GetFloat("Letters_A", 0.5f), 0.5f);
    EXPECT_EQ(KeyValueStore::GetString("volume", "none"), "none");

    KeyValueStore::DeleteAll();
    ASSERT_TRUE(KeyValueStore::Save());
    Reload();
    EXPECT_FALSE(KeyValueStore::HasKey("Letters_A"));
    EXPECT_EQ(nlohmann::json::parse(TempFolder::Read(File())), nlohmann::json::object());
}

TEST_F(KeyValueStoreTest, FloatsReadBackBitForBit) {
    std::vector<float> values = {0.1f,
                                 1.0f / 3.0f,
                                 -0.0f,
                                 std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::lowest(),
                                 std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::denorm_min(),
                                 16777217.0f};
    std::mt19937 random(12345);
    while (values.size() < 20000) {
        const uint32_t bits = static_cast<uint32_t>(random());
        float f;
        std::memcpy(&f, &bits, sizeof f);
        if (std::isfinite(f)) values.push_back(f);
    }
    for (size_t i = 0; i < values.size(); ++i)
        KeyValueStore::SetFloat("f" + std::to_string(i), values[i]);
    {
        Log::Capture log;
        KeyValueStore::SetFloat("f0", std::nanf(""));  // the file could not hold it
        KeyValueStore::SetFloat("inf", std::numeric_limits<float>::infinity());
        EXPECT_EQ(log.Count(Log::Level::Warning), 2u);
    }
    ASSERT_TRUE(KeyValueStore::Save());

    Reload();
    Log::Capture log;
    for (size_t i = 0; i < values.size(); ++i) {
        const float back = KeyValueStore::GetFloat("f" + std::to_string(i), std::nanf(""));
        ASSERT_EQ(std::memcmp(&back, &values[i], sizeof back), 0) << values[i] << " came back as " << back;
    }
    EXPECT_FALSE(KeyValueStore::HasKey("inf"));
    EXPECT_EQ(log.Lines().size(), 0u);  // the file was not taken for damaged
}

TEST_F(KeyValueStoreTest, SaveReplacesTheFileAndNeverWritesIntoIt) {
    KeyValueStore::SetInt("coins", 1);
    ASSERT_TRUE(KeyValueStore::Save());
    const std::string before = TempFolder::Read(File());
    // A second name for the saved file: written in place, it would change too.
    std::filesystem::create_hard_link(File(), folder.Path() / "old");

    KeyValueStore::SetInt("coins", 2);
    ASSERT_TRUE(KeyValueStore::Save());
    EXPECT_EQ(TempFolder::Read(folder.Path() / "old"), before);
    EXPECT_NE(TempFolder::Read(File()), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2);  // no temp file left

    // A save that cannot write its temp file fails loudly, leaves the file alone and keeps the change.
    const std::filesystem::path temp = File().string() + ".tmp-" + std::to_string(::getpid());
    std::filesystem::create_directory(temp);
    const std::string saved = TempFolder::Read(File());
    KeyValueStore::SetInt("coins", 3);
    {
        Log::Capture log;
        EXPECT_FALSE(KeyValueStore::Save());
        EXPECT_TRUE(log.Contains("Settings cannot be saved", Log::Level::Error));
    }
    EXPECT_EQ(TempFolder::Read(File()), saved);
    std::filesystem::remove(temp);
    ASSERT_TRUE(KeyValueStore::Save());
    Reload();
    EXPECT_EQ(KeyValueStore::GetInt("coins"), 3);
}

TEST_F(KeyValueStoreTest, DamagedFileIsSetAsideAndTheStoreStartsEmpty) {
    const std::vector<std::string> damaged = {
        "{\"Letters_A\": 1",                                  // cut short
        "",                                                   // empty
        "[1, 2]",                                             // not an object
        "{\"Letters_A\": [1]}",                               // a type the store never writes
        "{\"Letters_A\": null}",                              // a null value
        "{\"Letters_A\": 99999999999}",                       // out of range
        std::string("\x89PNG\r\n\x1a\n\x00\x00 binary", 17),  // not text at all
        "{\"Letters_A\": " + test::DeepJson(150000) + "}",    // nested past any stack
    };
    // "settings.json.damaged-yyyymmdd-hhmmss", with "-<n>" when that name is taken.
    const auto isAsideName = [](const std::string& name) {
        const std::string prefix = "settings.json.damaged-";
        if (name.rfind(prefix, 0) != 0 || name.size() < prefix.size() + 15) return false;
        const std::string stamp = name.substr(prefix.size());
        for (size_t i = 0; i < stamp.size(); ++i) {
            const bool digit = std::isdigit(static_cast<unsigned char>(stamp[i])) != 0;
            if (i == 8 || i == 15 ? stamp[i] != '-' : !digit) return false;
        }
        return true;
    };
    for (size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(i);
        TempFolder::Write(File(), damaged[i]);
        Reload();
        Log::Capture log;
        EXPECT_FALSE(KeyValueStore::HasKey("Letters_A"));
        EXPECT_EQ(KeyValueStore::GetInt("Letters_A", 4), 4);
        EXPECT_TRUE(log.Contains("damaged", Log::Level::Warning));
        EXPECT_FALSE(std::filesystem::exists(File()));

        // Every damaged file is kept, under its own name, byte for byte (several land in the same second).
        int asides = 0;
        bool found = false;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            const std::string name = entry.path().filename().string();
            if (!isAsideName(name)) continue;
            ++asides;
            found = found || TempFolder::Read(entry.path()) == damaged[i];
        }
        EXPECT_EQ(asides, static_cast<int>(i + 1));
        EXPECT_TRUE(found);
    }

    // The store goes on with a good file of its own.
    KeyValueStore::SetInt("Letters_A", 1);
    ASSERT_TRUE(KeyValueStore::Save());
    Reload();
    EXPECT_EQ(KeyValueStore::GetInt("Letters_A"), 1);
}

TEST_F(KeyValueStoreTest, APipeOrAHugeFileIsSetAsideWithoutWaitingOrReadingIt) {
    ASSERT_EQ(::mkfifo(File().c_str(), 0644), 0);
    Reload();
    EXPECT_EQ(KeyValueStore::GetInt("Letters_A", 7), 7);  // does not wait for a writer
    EXPECT_FALSE(std::filesystem::exists(File()));

    {
        std::ofstream big(File(), std::ios::binary);
        big << "{\"a\": \"";
        big.seekp(8 * 1024 * 1024);  // sparse: costs no disk
        big << "\"}";
    }
    Reload();
    EXPECT_EQ(KeyValueStore::GetString("a", "none"), "none");
    EXPECT_FALSE(std::filesystem::exists(File()));
    KeyValueStore::SetInt("Letters_A", 1);
    EXPECT_TRUE(KeyValueStore::Save());
}

}  // namespace
}  // namespace tamsolo

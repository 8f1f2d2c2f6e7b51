// Fuzz target for the settings store: any settings.json is read (or set aside), and what was read
// survives a save and a reload unchanged.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/services/key_value_store.h"
#include "tests/support/quiet_world.h"

namespace {
void Check(bool condition) {
    if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using tamsolo::KeyValueStore;
    static const std::filesystem::path dir = [] {
        auto d =
            std::filesystem::temp_directory_path() / ("tamsolo-settings-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        std::filesystem::remove(entry, ec);
    std::ofstream(dir / "settings.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    tamsolo::test::QuietWorld world;  // the store and the log belong to a world
    KeyValueStore::SetFolder(dir);
    // A few keys a fuzzer finds quickly, of each kind the store holds.
    const char* keys[] = {"a", "b", "", "0"};
    int ints[4];
    float floats[4];
    std::string strings[4];
    for (int i = 0; i < 4; ++i) {
        ints[i] = KeyValueStore::GetInt(keys[i], -7);
        floats[i] = KeyValueStore::GetFloat(keys[i], -7.5f);
        strings[i] = KeyValueStore::GetString(keys[i], "none");
    }
    KeyValueStore::SetInt("written", 1);
    if (!KeyValueStore::Save()) return 0;
    KeyValueStore::SetFolder(dir);
    Check(KeyValueStore::GetInt("written") == 1);
    for (int i = 0; i < 4; ++i) {
        Check(KeyValueStore::GetInt(keys[i], -7) == ints[i]);
        const float f = KeyValueStore::GetFloat(keys[i], -7.5f);
        Check(f == floats[i] || (f != f && floats[i] != floats[i]));
        Check(KeyValueStore::GetString(keys[i], "none") == strings[i]);
    }
    return 0;
}

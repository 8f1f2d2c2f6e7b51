/*
 * Keeps int, float and string settings in a map inside the current world's State, backed by one
 * JSON file. The first read or change loads the file through Loaded; setters and deletes then
 * touch the map alone and mark it dirty, and Save rewrites the whole file from the map. The public
 * functions that use State lock its mutex first, and the helpers that take a State rely on that,
 * since the mutex is not recursive. A file that cannot be used leaves the store empty and is moved
 * aside or kept from being overwritten.
 */
#include "platform/services/key_value_store.h"

#include "platform/engine/data_file.h"
#include "platform/engine/json_read.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/services/data_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <mutex>
#include <sstream>
#include <system_error>
#include <variant>

namespace tamsolo {

namespace {

using Value = std::variant<int, float, std::string>;

const char* const kFileName = "settings.json";
// The store holds a few short values; a file far past this is not one it wrote.
constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;

// The mutex guards the other fields. SetFolder leaves file and keepFile stale, so they count only
// while loaded is true; the next Load sets both again.
struct State {
    std::mutex mutex;
    std::filesystem::path folder;  // empty: the data folder
    bool loaded = false;
    std::filesystem::path file;  // where the values were loaded from, and go back to
    bool dirty = false;
    bool keepFile = false;  // the file could not be read nor set aside: never overwrite it
    std::map<std::string, Value> values;
};

// The current world's store.
State& Get() {
    return World::Current().services().Get<State>();
}

std::filesystem::path FileIn(const State& s) {
    return (s.folder.empty() ? DataFolder::Path() : s.folder) / kFileName;
}

// Expects s.values to be empty already, as Load leaves it. After a successful rename a later Save
// writes a fresh file at s.file; after a failed one keepFile makes Save refuse.
void SetAside(State& s, const std::string& reason) {
    const std::filesystem::path aside = AsidePath(s.file, ".damaged");
    std::error_code ec;
    std::filesystem::rename(s.file, aside, ec);
    if (ec) {
        s.keepFile = true;
        Log::Error("Settings file " + s.file.string() + " is damaged (" + reason +
                   ") and cannot be moved aside (" + ec.message() +
                   "); it is left as it is and the settings start empty");
        return;
    }
    Log::Warning("Settings file " + s.file.string() + " is damaged (" + reason + "); moved to " +
                 aside.string() + "; the settings start empty");
}

// Reads one entry of the file; false when the entry's type is none the store writes.
bool TakeEntry(const std::string& key, const nlohmann::json& v, std::map<std::string, Value>& out,
               std::string& reason) {
    if (v.is_number_integer()) {
        // Unsigned numbers are compared as unsigned: 18446744073709551615 read as int64_t would
        // turn into -1 and pass. 2147483647 is accepted, 2147483648 refused.
        const bool fits = v.is_number_unsigned()
                              ? v.get<uint64_t>() <= uint64_t{std::numeric_limits<int>::max()}
                              : v.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                    v.get<int64_t>() <= std::numeric_limits<int>::max();
        if (fits) {
            out[key] = static_cast<int>(v.get<int64_t>());
            return true;
        }
        reason = "\"" + key + "\" is out of the integer range";
        return false;
    }
    if (v.is_number_float()) {
        const float f = static_cast<float>(v.get<double>());
        if (std::isfinite(f)) {
            out[key] = f;
            return true;
        }
        reason = "\"" + key + "\" is out of the number range";
        return false;
    }
    if (v.is_string()) {
        out[key] = v.get<std::string>();
        return true;
    }
    reason = "\"" + key + "\" holds a " + v.type_name();
    return false;
}

void Load(State& s) {
    // Set before reading, so a missing or damaged file is dealt with once and not again on the
    // next access.
    s.loaded = true;
    s.dirty = false;
    s.keepFile = false;
    s.values.clear();
    s.file = FileIn(s);

    const DataFileRead read = ReadDataFile(s.file, kMaxFileBytes);
    if (read.status == DataFileRead::Status::Missing) return;
    if (read.status == DataFileRead::Status::Unreadable) {
        // The contents never reached the map, so a Save from it would replace settings that may
        // still be good.
        s.keepFile = true;
        Log::Error("Settings: " + read.error + "; the settings start empty and the file is not overwritten");
        return;
    }
    if (read.status == DataFileRead::Status::Refused) return SetAside(s, read.error);
    std::string parseError;
    const std::optional<nlohmann::json> parsed = ParseJson(read.bytes, parseError);
    if (!parsed) return SetAside(s, parseError);
    const nlohmann::json& doc = *parsed;
    if (!doc.is_object()) return SetAside(s, "not a JSON object");
    // Entries gather in a local map so that a bad one leaves s.values empty, not half filled: with
    // "a": 1 and "b": null, a is dropped too.
    std::map<std::string, Value> values;
    std::string reason;
    for (const auto& [key, value] : doc.items()) {
        if (!TakeEntry(key, value, values, reason)) return SetAside(s, reason);
    }
    s.values = std::move(values);
}

State& Loaded(State& s) {
    if (!s.loaded) Load(s);
    return s;
}

// Float values are written in their shortest decimal form, which reads back as the same float.
nlohmann::json FloatJson(float f) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, f).ptr;
    *end = '\0';
    // Converting 0.1f straight to a double would save 0.10000000149011612; the text "0.1" gives
    // 0.1. A whole 3.0f is still written as 3.0, so it loads as a float again, not an int.
    return std::strtod(text, nullptr);
}

template <typename T>
T Read(const std::string& key, T defaultValue) {
    State& s = Get();
    std::lock_guard lock(s.mutex);
    const auto& values = Loaded(s).values;
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    // Types are not converted: with the int 3 stored, GetFloat returns the default.
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : defaultValue;
}

void Write(const std::string& key, Value value) {
    State& s = Get();
    std::lock_guard lock(s.mutex);
    auto& values = Loaded(s).values;
    auto it = values.find(key);
    // Variants are equal when type and value both match, so the float 1 over the int 1 is a
    // change, while repeating a value leaves dirty alone.
    if (it != values.end() && it->second == value) return;
    values[key] = std::move(value);
    s.dirty = true;
}

}  // namespace

bool KeyValueStore::HasKey(const std::string& key) {
    State& s = Get();
    std::lock_guard lock(s.mutex);
    return Loaded(s).values.count(key) > 0;
}

int KeyValueStore::GetInt(const std::string& key, int defaultValue) {
    return Read<int>(key, defaultValue);
}

void KeyValueStore::SetInt(const std::string& key, int value) {
    Write(key, value);
}

float KeyValueStore::GetFloat(const std::string& key, float defaultValue) {
    return Read<float>(key, defaultValue);
}

void KeyValueStore::SetFloat(const std::string& key, float value) {
    // The JSON library writes NaN and infinity as null, which TakeEntry refuses, so one such value
    // would cost the whole file at the next load.
    if (!std::isfinite(value)) {
        Log::Warning("Settings: \"" + key + "\" cannot hold a NaN or infinite number; left unchanged");
        return;
    }
    Write(key, value);
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) {
    return Read<std::string>(key, defaultValue);
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) {
    Write(key, value);
}

void KeyValueStore::DeleteKey(const std::string& key) {
    State& s = Get();
    std::lock_guard lock(s.mutex);
    if (Loaded(s).values.erase(key) > 0) s.dirty = true;
}

void KeyValueStore::DeleteAll() {
    State& s = Get();
    std::lock_guard lock(s.mutex);
    // Loads even though the values are thrown away: with loaded still false, Save would return
    // early and the next read would bring the old values back.
    if (!Loaded(s).values.empty()) s.dirty = true;
    s.values.clear();
}

bool KeyValueStore::Save() {
    State& s = Get();
    std::lock_guard lock(s.mutex);
    if (!s.loaded || !s.dirty) return true;
    if (s.keepFile) {
        Log::Error("Settings not saved: " + s.file.string() + " could not be read and is kept as it is");
        return false;
    }
    // Starts as an object so that an empty store is written as {} and not as null, which Load
    // would set aside.
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : s.values) {
        if (const int* i = std::get_if<int>(&value)) {
            doc[key] = *i;
        } else if (const float* f = std::get_if<float>(&value)) {
            doc[key] = FloatJson(*f);
        } else {
            doc[key] = std::get<std::string>(value);
        }
    }
    const std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (std::string error; !WriteDataFileAtomically(s.file, text, error)) {
        Log::Error("Settings cannot be saved: " + error);
        return false;
    }
    // Reached only after a successful write, so a failed Save can be tried again.
    s.dirty = false;
    return true;
}

void KeyValueStore::SetFolder(const std::filesystem::path& folder) {
    State& s = Get();
    std::lock_guard lock(s.mutex);
    s.folder = folder;
    // Until the next access loads again, Save does nothing, so old values cannot land in the new
    // folder.
    s.loaded = false;
    s.dirty = false;
    s.values.clear();
}

std::filesystem::path KeyValueStore::FilePath() {
    State& s = Get();
    std::lock_guard lock(s.mutex);
    // Once loaded, the path stays fixed: a new child or override in DataFolder does not move the
    // store until SetFolder is called.
    return s.loaded ? s.file : FileIn(s);
}

}  // namespace tamsolo

#pragma once

#include <filesystem>
#include <string>

namespace tamsolo {

/// The process-wide key-value settings store: int, float and string values by key, kept in one JSON
/// file ("settings.json") in the data folder. Loaded on first use; Save writes it atomically (the app
/// calls Save at a clean shutdown). A damaged file is set aside and the store starts empty. A key holds
/// one type at a time; reading it as another type gives the default. Safe from any thread.
class KeyValueStore {
public:
    /// Whether the key holds a value of any type.
    static bool HasKey(const std::string& key);
    /// The key's integer, or defaultValue when it holds none.
    static int GetInt(const std::string& key, int defaultValue = 0);
    /// Sets the key to an integer (in memory until Save).
    static void SetInt(const std::string& key, int value);
    /// The key's float, or defaultValue when it holds none.
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    /// Sets the key to a float; a NaN or infinity (which the file cannot hold) is refused with a warning.
    static void SetFloat(const std::string& key, float value);
    /// The key's text, or defaultValue when it holds none.
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    /// Sets the key to a text; it should be UTF-8 (other bytes are saved as U+FFFD).
    static void SetString(const std::string& key, const std::string& value);
    /// Removes the key and its value; nothing happens for a missing key.
    static void DeleteKey(const std::string& key);
    /// Removes every key (the file follows at the next Save).
    static void DeleteAll();

    /// Writes the file when something changed since the last load or save (temp file in the same folder,
    /// flush, fsync, rename). Returns false, with an error line, when it could not; the changes are kept.
    static bool Save();

    /// Forgets the loaded values (unsaved changes are lost) and keeps the file in this folder from now
    /// on; an empty path goes back to the data folder. For tests and tools.
    static void SetFolder(const std::filesystem::path& folder);
    /// The file the store reads and writes.
    static std::filesystem::path FilePath();
};

}  // namespace tamsolo

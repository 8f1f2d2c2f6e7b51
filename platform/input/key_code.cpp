/*
 * Turns key names into KeyCode values and back. A name is tried as a single letter or digit, then
 * against the proper names, the aliases, and last the numbered forms "Alpha7" and "F5". The way
 * back does not use the aliases, so a key has one spelling, and that spelling reads back as the
 * same key; "None" is the exception and is not accepted as a name.
 */
#include "platform/input/key_code.h"

#include <array>
#include <string>
#include <utility>

namespace tamsolo {

namespace {

struct NamedKey {
    std::string_view name;
    KeyCode key;
};

// Both directions search this table. A key added to the enum outside the letter, digit and
// function key ranges needs a row here, or KeyCodeName answers "None" for it.
constexpr std::array kNamedKeys = {
    NamedKey{"Backspace", KeyCode::Backspace},
    NamedKey{"Tab", KeyCode::Tab},
    NamedKey{"Return", KeyCode::Return},
    NamedKey{"Escape", KeyCode::Escape},
    NamedKey{"Space", KeyCode::Space},
    NamedKey{"Delete", KeyCode::Delete},
    NamedKey{"UpArrow", KeyCode::UpArrow},
    NamedKey{"DownArrow", KeyCode::DownArrow},
    NamedKey{"RightArrow", KeyCode::RightArrow},
    NamedKey{"LeftArrow", KeyCode::LeftArrow},
    NamedKey{"Insert", KeyCode::Insert},
    NamedKey{"Home", KeyCode::Home},
    NamedKey{"End", KeyCode::End},
    NamedKey{"PageUp", KeyCode::PageUp},
    NamedKey{"PageDown", KeyCode::PageDown},
    NamedKey{"RightShift", KeyCode::RightShift},
    NamedKey{"LeftShift", KeyCode::LeftShift},
    NamedKey{"RightControl", KeyCode::RightControl},
    NamedKey{"LeftControl", KeyCode::LeftControl},
    NamedKey{"RightAlt", KeyCode::RightAlt},
    NamedKey{"LeftAlt", KeyCode::LeftAlt},
};

// Other spellings that scripts and people use.
constexpr std::array kAliases = {
    NamedKey{"Back", KeyCode::Escape},
    NamedKey{"Esc", KeyCode::Escape},
    NamedKey{"Enter", KeyCode::Return},
    NamedKey{"Del", KeyCode::Delete},
};

// ASCII only, so the result does not depend on the locale.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

std::optional<int> SmallNumber(std::string_view digits) {
    // Two digits at most, so the sum cannot overflow and "F100" is refused. A leading zero passes:
    // "F01" is F1.
    if (digits.empty() || digits.size() > 2) return std::nullopt;
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    if (name.size() == 1) {
        char c = Lower(name[0]);
        // Letter keys carry their lower case codes: "Q" becomes 'q', 113, which is KeyCode::Q.
        if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(c);
        if (c >= '0' && c <= '9') return static_cast<KeyCode>(c);
    }
    for (const auto& k : kNamedKeys) {
        if (SameName(k.name, name)) return k.key;
    }
    for (const auto& k : kAliases) {
        if (SameName(k.name, name)) return k.key;
    }
    // The last character is already the key's value: the '7' of "Alpha7" is 55, and Alpha0 is 48.
    if (name.size() == 6 && SameName(name.substr(0, 5), "Alpha") && name[5] >= '0' && name[5] <= '9')
        return static_cast<KeyCode>(name[5]);
    if (name.size() >= 2 && Lower(name[0]) == 'f') {
        // F1 is 282, so "F12" gives 282 + 12 - 1 = 293; "F0" and "F13" fall through to unknown.
        if (auto n = SmallNumber(name.substr(1)); n && *n >= 1 && *n <= 12)
            return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + *n - 1);
    }
    return std::nullopt;
}

std::string_view KeyCodeName(KeyCode key) {
    // Built on the first call and kept until the program ends, because the returned view points
    // into these strings.
    static const std::array<std::string, 26> letters = [] {
        std::array<std::string, 26> out;
        for (int i = 0; i < 26; ++i)
            out[static_cast<size_t>(i)] = std::string(1, static_cast<char>('A' + i));
        return out;
    }();
    static const std::array<std::string, 10> digits = [] {
        std::array<std::string, 10> out;
        for (int i = 0; i < 10; ++i)
            out[static_cast<size_t>(i)] = "Alpha" + std::to_string(i);
        return out;
    }();
    static const std::array<std::string, 12> functions = [] {
        std::array<std::string, 12> out;
        for (int i = 0; i < 12; ++i)
            out[static_cast<size_t>(i)] = "F" + std::to_string(i + 1);
        return out;
    }();
    int code = static_cast<int>(key);
    if (code >= 'a' && code <= 'z') return letters[static_cast<size_t>(code - 'a')];
    if (code >= '0' && code <= '9') return digits[static_cast<size_t>(code - '0')];
    if (key >= KeyCode::F1 && key <= KeyCode::F12)
        return functions[static_cast<size_t>(code - static_cast<int>(KeyCode::F1))];
    for (const auto& k : kNamedKeys) {
        if (k.key == key) return k.name;
    }
    return "None";
}

}  // namespace tamsolo

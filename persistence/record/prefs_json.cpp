/*
 * Turns a player record into JSON text and back by walking the field table. For each field
 * std::visit picks the Printer or Reader overload for its type, so a new field of a known type
 * needs a table entry but no change here. Parse is strict: each field in the table must be there,
 * in whatever order, and no other name may be. Reader reports a bad value through an error string
 * that Parse looks at after each visit and turns into a failed result.
 */
#include "persistence/record/prefs_json.h"

#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <variant>

#include "persistence/record/prefs_fields.h"
#include "platform/engine/json_read.h"

namespace tamsolo {

namespace {

using Json = nlohmann::json;

// These names must match the ones Reader compares with. A kind outside the three cases also ends
// as "Unspecified".
const char* KindName(DateTime::Kind kind) {
    switch (kind) {
        case DateTime::Kind::Utc:
            return "Utc";
        case DateTime::Kind::Local:
            return "Local";
        case DateTime::Kind::Unspecified:
            break;
    }
    return "Unspecified";
}

void PrintString(std::string& out, const std::string& text) {
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

// Keeps no array ("null") apart from an empty one ("[]"), as the record does.
template <typename T>
void PrintArray(std::string& out, const std::optional<std::vector<T>>& values) {
    if (!values) {
        out += "null";
        return;
    }
    out += '[';
    bool first = true;
    for (const auto value : *values) {
        if (!first) out += ',';
        first = false;
        // std::to_string would print a bool as 1 or 0, which Reader refuses for a boolean array.
        if constexpr (std::is_same_v<T, bool>) {
            out += value ? "true" : "false";
        } else {
            out += std::to_string(value);
        }
    }
    out += ']';
}

// Has one overload for each alternative of PrefsField::Member; a type added there without one here
// fails to compile at the visit.
struct Printer {
    const Prefs& prefs;
    std::string& out;
    void operator()(bool Prefs::*m) const { out += prefs.*m ? "true" : "false"; }
    void operator()(int32_t Prefs::*m) const { out += std::to_string(prefs.*m); }
    void operator()(DateTime Prefs::*m) const {
        const DateTime value = prefs.*m;
        // Ticks are printed as a whole number of up to 19 digits. A tool that holds JSON numbers
        // as doubles would round those above 2^53.
        out += "{\"ticks\": " + std::to_string(value.Ticks()) + ", \"kind\": \"" + KindName(value.GetKind()) +
               "\"}";
    }
    void operator()(std::optional<std::string> Prefs::*m) const {
        if (prefs.*m) {
            PrintString(out, *(prefs.*m));
        } else {
            out += "null";
        }
    }
    void operator()(Prefs::BoolArray Prefs::*m) const { PrintArray(out, prefs.*m); }
    void operator()(Prefs::IntArray Prefs::*m) const { PrintArray(out, prefs.*m); }
};

// Takes whole numbers from -2147483648 to 2147483647 and leaves `out` alone otherwise. 1.0 is
// refused, being a floating-point value to the library.
bool ToInt32(const Json& value, int32_t& out) {
    // Unsigned values come first because is_number_integer() is true for them too: read as
    // int64_t, 18446744073709551615 would become -1 and pass the range test.
    if (value.is_number_unsigned()) {
        const auto v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
        out = static_cast<int32_t>(v);
        return true;
    }
    if (!value.is_number_integer()) return false;
    const auto v = value.get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(v);
    return true;
}

// The counterpart of Printer: each overload either stores the value in its field or calls Expect,
// and never converts from another JSON type.
struct Reader {
    const Json& value;
    Prefs& prefs;
    std::string& error;  // set to what the field should have been when it is not

    void operator()(bool Prefs::*m) const {
        if (!value.is_boolean()) return Expect("true or false");
        prefs.*m = value.get<bool>();
    }
    void operator()(int32_t Prefs::*m) const {
        if (!ToInt32(value, prefs.*m)) Expect("a 32-bit integer");
    }
    void operator()(DateTime Prefs::*m) const {
        constexpr const char* kWanted =
            "{\"ticks\": 0..3155378975999999999, \"kind\": \"Unspecified\", \"Utc\" or \"Local\"}";
        // Two entries and both names present means exactly these two, so an extra key is refused.
        if (!value.is_object() || value.size() != 2 || !value.contains("ticks") || !value.contains("kind")) {
            return Expect(kWanted);
        }
        const Json& ticks = value["ticks"];
        const Json& kind = value["kind"];
        if (!ticks.is_number_integer() || !kind.is_string()) return Expect(kWanted);
        // The unsigned branch compares before any conversion to int64_t, so a huge number cannot
        // wrap into range. The signed branch turns away negative ticks.
        const bool inRange = ticks.is_number_unsigned() ? ticks.get<uint64_t>() <= DateTime::MaxTicks
                                                        : ticks.get<int64_t>() >= 0;
        const std::string& name = kind.get_ref<const std::string&>();
        DateTime::Kind parsed;
        // The names are matched by exact case: "utc" is refused.
        if (name == "Unspecified") {
            parsed = DateTime::Kind::Unspecified;
        } else if (name == "Utc") {
            parsed = DateTime::Kind::Utc;
        } else if (name == "Local") {
            parsed = DateTime::Kind::Local;
        } else {
            return Expect(kWanted);
        }
        if (!inRange) return Expect(kWanted);
        prefs.*m = DateTime(ticks.get<int64_t>(), parsed);
    }
    void operator()(std::optional<std::string> Prefs::*m) const {
        if (value.is_null()) {
            prefs.*m = std::nullopt;
        } else if (value.is_string()) {
            prefs.*m = value.get<std::string>();
        } else {
            Expect("a string or null");
        }
    }
    void operator()(Prefs::BoolArray Prefs::*m) const {
        if (value.is_null()) {
            prefs.*m = std::nullopt;
            return;
        }
        if (!value.is_array()) return Expect("an array of booleans or null");
        // Filled aside and moved in at the end, so a bad entry leaves the field as it was.
        std::vector<bool> entries;
        entries.reserve(value.size());
        for (const Json& entry : value) {
            if (!entry.is_boolean()) return Expect("an array of booleans or null");
            entries.push_back(entry.get<bool>());
        }
        prefs.*m = std::move(entries);
    }
    void operator()(Prefs::IntArray Prefs::*m) const {
        if (value.is_null()) {
            prefs.*m = std::nullopt;
            return;
        }
        if (!value.is_array()) return Expect("an array of 32-bit integers or null");
        // Sized up front so that ToInt32 can write straight into each element.
        std::vector<int32_t> entries(value.size());
        for (size_t i = 0; i < value.size(); ++i) {
            if (!ToInt32(value[i], entries[i])) return Expect("an array of 32-bit integers or null");
        }
        prefs.*m = std::move(entries);
    }
    // A non-empty `error` is the sole sign of failure that Parse looks for, so the text must never
    // be empty.
    void Expect(const char* wanted) const { error = std::string("should be ") + wanted; }
};

}  // namespace

std::string PrefsJson::Print(const Prefs& prefs) {
    std::string out = "{\n";
    const auto& fields = PrefsFields();
    for (size_t i = 0; i < fields.size(); ++i) {
        out += "  \"";
        out += fields[i].name;
        out += "\": ";
        std::visit(Printer{prefs, out}, fields[i].member);
        // The last field gets no comma, since JSON does not allow a trailing one.
        out += i + 1 < fields.size() ? ",\n" : "\n";
    }
    out += "}\n";
    return out;
}

// Checks form and types but not the limits on name length or array length; a caller that needs
// those has to apply them, as the write command does through its save options.
LoadResult PrefsJson::Parse(std::string_view text) {
    std::string parseError;
    const std::optional<Json> parsed = ParseJson(text, parseError);
    if (!parsed) return LoadResult::Fail(parseError);
    const Json& document = *parsed;
    if (!document.is_object()) return LoadResult::Fail("the record must be one JSON object");
    const auto& fields = PrefsFields();
    // Unknown names are looked for before missing ones, so a misspelt field is reported by the
    // name that was typed rather than as a missing field.
    for (const auto& item : document.items()) {
        bool known = false;
        for (const PrefsField& field : fields)
            known = known || field.name == item.key();
        if (!known) return LoadResult::Fail("unknown field \"" + item.key() + "\"");
    }
    Prefs prefs;
    for (const PrefsField& field : fields) {
        const auto found = document.find(std::string(field.name));
        if (found == document.end())
            return LoadResult::Fail("field \"" + std::string(field.name) + "\" is missing");
        // A fresh string for each field, as Reader sets it on failure but does not clear it on
        // success.
        std::string error;
        std::visit(Reader{*found, prefs, error}, field.member);
        if (!error.empty()) return LoadResult::Fail("field \"" + std::string(field.name) + "\" " + error);
    }
    return LoadResult::Ok(std::move(prefs));
}

}  // namespace tamsolo

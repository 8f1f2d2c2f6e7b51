#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/type_info.h"

namespace tamsolo {

/// Maps JSON objects to described records by field name, and records back to JSON.
class JsonUtility {
public:
    /// Success, or why the text could not be read as the record.
    struct Result {
        bool ok = true;
        std::string error;  ///< empty on success
        explicit operator bool() const { return ok; }
    };

    /// Reads `text` (one JSON object) into `out`. A key the record does not know is ignored; a key that
    /// is missing leaves the field at its constructed value. On failure (not JSON, not an object, a value
    /// of the wrong type) `out` is left untouched; a wrong type is also written to the engine log by the
    /// field loader, naming the field.
    template <class T>
    static Result FromJson(std::string_view text, T& out) {
        T staged{};
        Result result = ReadInto(text, TypeOf<T>(), &staged);
        if (result) out = std::move(staged);
        return result;
    }

    /// The record's described fields as one JSON object.
    template <class T>
    static std::string ToJson(const T& value, bool pretty = false) {
        return Write(TypeOf<T>(), &value, pretty);
    }

    /// The untyped core of FromJson: `owner` is a record of type `info`.
    static Result ReadInto(std::string_view text, const TypeInfo& info, void* owner);
    static std::string Write(const TypeInfo& info, const void* owner, bool pretty);
};

}  // namespace tamsolo

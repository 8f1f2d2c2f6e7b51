#include "platform/services/json_utility.h"

#include "platform/engine/json_read.h"
#include "platform/engine/reflection.h"

namespace tamsolo {

JsonUtility::Result JsonUtility::ReadInto(std::string_view text, const TypeInfo& info, void* owner) {
    // No exceptions: outside text (a server's error page) is an expected failure, not a fault.
    std::string parseError;
    const std::optional<Json> parsed = ParseJson(text, parseError);
    if (!parsed) return {false, parseError};
    const Json& json = *parsed;
    if (!json.is_object()) return {false, "expected a JSON object, found " + detail::DescribeJsonType(json)};

    LoadContext ctx;
    ctx.file = "JSON " + info.name;
    ctx.strictFields = false;
    LoadFields(info, owner, json, ctx);
    ctx.RunDeferred();
    if (!ctx.failed) return {};

    std::string error;
    for (const std::string& line : ctx.errors) {
        if (!error.empty()) error += "; ";
        error += line;
    }
    return {false, error.empty() ? "a value of the wrong type" : error};
}

std::string JsonUtility::Write(const TypeInfo& info, const void* owner, bool pretty) {
    // Replace, not throw, should a string set in code hold broken UTF-8.
    return SaveFields(info, owner).dump(pretty ? 2 : -1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace tamsolo

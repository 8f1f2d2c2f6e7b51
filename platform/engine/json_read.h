#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace tamsolo {

/// How deep arrays and objects may nest in a document the app reads: far past what any of its own
/// files needs, and far short of what would overflow the stack of the code that walks or prints a value.
inline constexpr int kMaxJsonDepth = 64;

/// Parses `text` as one JSON document, refusing one nested deeper than kMaxJsonDepth: the reading stops
/// at the first value that would nest deeper, so nothing deeper is ever built. On failure returns nothing and
/// sets `error`: "not valid JSON: <why>" or "nested deeper than 64 levels".
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& error);

}  // namespace tamsolo

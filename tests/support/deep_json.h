#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tamsolo::test {

/// `inner` inside `depth` arrays: "[[[0]]]" for 3. A few hundred kilobytes reach far past any stack.
inline std::string DeepJson(std::size_t depth, std::string_view inner = "0") {
    std::string text(depth, '[');
    text += inner;
    text.append(depth, ']');
    return text;
}

}  // namespace tamsolo::test

#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace tamsolo::test {

/// A test case's name from its description: gtest takes letters, digits and '_' only.
inline std::string CaseName(std::string_view what) {
    std::string name(what);
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

}  // namespace tamsolo::test

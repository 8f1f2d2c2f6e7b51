// What the browser toolchain's C++ library (older than the desktop's) lacks, given under the standard
// names; included before every source of the browser build only.
#pragma once
#ifdef __cplusplus
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <system_error>
#include <version>

namespace std {
#ifndef __cpp_lib_smart_ptr_for_overwrite
template <class T>
    requires is_unbounded_array_v<T>
unique_ptr<T> make_unique_for_overwrite(size_t n) {
    return unique_ptr<T>(new remove_extent_t<T>[n]);
}
template <class T>
    requires(!is_array_v<T>)
unique_ptr<T> make_unique_for_overwrite() {
    return unique_ptr<T>(new T);
}
#endif

// Floating-point from_chars and to_chars (shortest form that reads back the same), as the standard has them.
template <class F>
    requires is_floating_point_v<F>
from_chars_result from_chars(const char* first, const char* last, F& value) {
    // No leading blank or '+', and no hexadecimal: strtod accepts them, from_chars does not.
    if (first == last || *first == ' ' || *first == '\t' || *first == '\n' || *first == '+')
        return {first, errc::invalid_argument};
    string text(first, last);
    if (const auto x = text.find_first_of("xX"); x != string::npos) text.resize(x);
    char* end = nullptr;
    errno = 0;
    const long double got = strtold(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, errc::result_out_of_range};
    value = static_cast<F>(got);
    return {stop, errc{}};
}

template <class F>
    requires is_floating_point_v<F>
to_chars_result to_chars(char* first, char* last, F value) {
    char text[64];
    int n = 0;
    for (int digits = 1; digits <= 17; ++digits) {
        n = snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (static_cast<F>(strtod(text, nullptr)) == value) break;
    }
    if (n < 0 || n > last - first) return {last, errc::value_too_large};
    for (int i = 0; i < n; ++i)
        first[i] = text[i];
    return {first + n, errc{}};
}
}  // namespace std
#endif

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tamsolo {

/// A colour with float channels in 0..1 (straight alpha).
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    // Spelled out so that Color(r, g, b, a) builds on compilers without parenthesised aggregate init.
    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1)
        : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Magenta() { return {1, 0, 1, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    /// "#RRGGBB" or "#RRGGBBAA"; empty on anything else.
    static std::optional<Color> FromHex(std::string_view hex);
    static constexpr Color FromBytes(uint8_t r8, uint8_t g8, uint8_t b8, uint8_t a8 = 255) {
        return {static_cast<float>(r8) / 255.0f, static_cast<float>(g8) / 255.0f,
                static_cast<float>(b8) / 255.0f, static_cast<float>(a8) / 255.0f};
    }

    friend bool operator==(const Color&, const Color&) = default;
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
};

}  // namespace tamsolo

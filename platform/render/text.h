#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/font.h"
#include "platform/render/pixel_buffer.h"
#include "platform/render/texture.h"

namespace tamsolo {

/// Where a text block sits inside its box.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
/// Wrap: lines break at spaces (or inside a word longer than the box) to fit the box width.
/// Overflow: lines only break at "\n" and may run past the box.
enum class HorizontalWrapMode { Wrap, Overflow };
/// Truncate: lines that do not fit the box height are dropped. Overflow: they run past the box.
enum class VerticalWrapMode { Truncate, Overflow };

/// How a text is laid out inside a box. Sizes are in output pixels.
struct TextLayout {
    std::shared_ptr<Font> font;  ///< empty: Font::Default()
    int fontSize = 14;           ///< point size, in pixels of the output
    FontStyle fontStyle = FontStyle::Normal;
    glm::vec2 box{0, 0};  ///< width, height of the box the text is placed in
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;  ///< multiplies the font's line height

    friend bool operator==(const TextLayout&, const TextLayout&) = default;
};

/// A rasterised text: white with alpha (tint it with the vertex colour) and where it goes in its box.
struct TextImage {
    PixelBuffer pixels;      ///< empty for an empty text
    glm::vec2 offset{0, 0};  ///< top left of the pixels relative to the box's top left (may be negative)
    int lineCount = 0;
};

/// Lays out and rasterises `text` (UTF-8; "\n" breaks a line). Deterministic for the same inputs.
TextImage RasterizeText(std::string_view text, const TextLayout& layout);

}  // namespace tamsolo

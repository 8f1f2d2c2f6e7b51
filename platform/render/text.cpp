/*
 * Turns a string into one white image whose alpha holds the glyphs, plus the place of that image
 * in its box. RasterizeText splits the text at line breaks, wraps each paragraph by measured
 * width, drops the lines that do not fit the height, and then measures what is left to size the
 * block. Each line is rendered by SDL_ttf and its alpha merged into the image. The same font
 * object serves measuring and rendering, so widths found while wrapping hold for the drawn lines.
 */
#include "platform/render/text.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace tamsolo {

namespace {

// Longest side of the image in pixels; glyph pixels beyond it are skipped by the bounds checks in
// the copy loop.
constexpr int kMaxTextureSide = 8192;

int Width(TTF_Font* font, const std::string& s) {
    if (s.empty()) return 0;
    int w = 0, h = 0;
    TTF_SizeUTF8(font, s.c_str(), &w, &h);
    return w;
}

// Length in bytes of the UTF-8 sequence that starts with `lead`.
size_t CodepointLength(unsigned char lead) {
    // A stray continuation byte or an invalid lead counts as one byte, so BreakWord moves forward
    // on malformed text too.
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

// Splits a word wider than the box into pieces that fit (at least one codepoint each).
void BreakWord(TTF_Font* font, const std::string& word, int maxWidth, std::vector<std::string>& lines,
               std::string& rest) {
    std::string piece;
    for (size_t i = 0; i < word.size();) {
        // Clamped to the bytes left, since a word may end in the middle of a sequence.
        size_t n = std::min(CodepointLength(static_cast<unsigned char>(word[i])), word.size() - i);
        std::string next = piece + word.substr(i, n);
        // The empty check lets a codepoint wider than the box stand alone; without it an empty
        // line would be pushed before it.
        if (!piece.empty() && Width(font, next) > maxWidth) {
            lines.push_back(piece);
            piece = word.substr(i, n);
        } else {
            piece = std::move(next);
        }
        i += n;
    }
    // The last piece is not pushed: it becomes the caller's current line, so the next word can
    // still join it.
    rest = piece;
}

// Greedy wrapping: a word joins the current line while the joined text fits. With 10 pixels per
// character and maxWidth 50, "ab cd efghijk" gives "ab cd", then "efghi" from BreakWord, then
// "jk".
std::vector<std::string> WrapParagraph(TTF_Font* font, const std::string& paragraph, int maxWidth) {
    std::vector<std::string> lines;
    std::string line;
    size_t start = 0;
    while (start <= paragraph.size()) {
        size_t space = paragraph.find(' ', start);
        std::string word =
            paragraph.substr(start, space == std::string::npos ? std::string::npos : space - start);
        // Empty words come from leading, trailing or repeated spaces; skipping them collapses
        // those spaces when wrapping.
        if (!word.empty()) {
            std::string candidate = line.empty() ? word : line + " " + word;
            if (Width(font, candidate) <= maxWidth) {
                line = std::move(candidate);
            } else {
                if (!line.empty()) lines.push_back(line);
                if (Width(font, word) <= maxWidth)
                    line = word;
                else
                    BreakWord(font, word, maxWidth, lines, line);
            }
        }
        if (space == std::string::npos) break;
        start = space + 1;
    }
    // Pushed even when empty, so a blank paragraph keeps its line.
    lines.push_back(line);
    return lines;
}

// The share of the spare width that goes to the left: 0 for left, 0.5 for centre, 1 for right.
float AlignFactorX(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return 0.5f;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return 1;
        default:
            return 0;
    }
}

// The same for spare height, counted from the top, so lower anchors give 1.
float AlignFactorY(TextAnchor a) {
    switch (a) {
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            return 0.5f;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight:
            return 1;
        default:
            return 0;
    }
}

}  // namespace

TextImage RasterizeText(std::string_view text, const TextLayout& layout) {
    TextImage out;
    if (text.empty()) return out;
    std::shared_ptr<Font> font = layout.font ? layout.font : Font::Default();
    if (!font) return out;
    TTF_Font* ttf = font->At(layout.fontSize, layout.fontStyle);
    if (!ttf) return out;

    const bool wrap = layout.horizontalOverflow == HorizontalWrapMode::Wrap && layout.box.x > 0;
    // Rounded down so that a line never counts as fitting by a fraction of a pixel: a box 99.7
    // wide wraps at 99.
    const int maxWidth = static_cast<int>(std::floor(layout.box.x));
    std::vector<std::string> lines;
    std::string all(text);
    // Makes "\r\n" break a line just as "\n" does, with no carriage return left to measure or
    // draw.
    all.erase(std::remove(all.begin(), all.end(), '\r'), all.end());
    size_t start = 0;
    // Runs once more after the last "\n", so a text ending in one gets an empty last line.
    while (true) {
        size_t nl = all.find('\n', start);
        std::string paragraph = all.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (wrap) {
            auto wrapped = WrapParagraph(ttf, paragraph, maxWidth);
            lines.insert(lines.end(), wrapped.begin(), wrapped.end());
        } else {
            lines.push_back(paragraph);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }

    const int fontHeight = TTF_FontHeight(ttf);
    // Negative spacing counts as zero, and the step is at least one pixel. A line skip of 20 with
    // spacing 1.2 gives 24.
    const int lineStep = std::max(1, static_cast<int>(std::lround(static_cast<float>(TTF_FontLineSkip(ttf)) *
                                                                  std::max(0.0f, layout.lineSpacing))));
    if (layout.verticalOverflow == VerticalWrapMode::Truncate && layout.box.y > 0) {
        // Lines that do not fit are dropped, but the first one always stays: a label a little too short for
        // its text still says something.
        size_t fit = 1;
        // Tests whether one more line fits. With a step of 20, a font height of 18 and a box 58
        // high, 38 and 58 pass and 78 does not, so three lines stay. The half pixel allows for
        // fractional box heights.
        while (fit < lines.size() &&
               static_cast<float>(static_cast<int>(fit) * lineStep + fontHeight) <= layout.box.y + 0.5f)
            ++fit;
        lines.resize(std::min(lines.size(), fit));
    }
    out.lineCount = static_cast<int>(lines.size());

    std::vector<int> widths;
    int blockWidth = 0;
    for (const auto& line : lines) {
        widths.push_back(Width(ttf, line));
        blockWidth = std::max(blockWidth, widths.back());
    }
    // The last line takes the font height rather than a full step, matching the test for
    // truncation.
    const int blockHeight = (out.lineCount - 1) * lineStep + fontHeight;
    // A text of blank lines ends here with its line count set but no pixels.
    if (blockWidth <= 0 || blockHeight <= 0) return out;

    // These factors place the block in the box, and ax also places each line in the block. A block
    // 130 wide centred in a box of 100 gets an x offset of -15.
    const float ax = AlignFactorX(layout.alignment), ay = AlignFactorY(layout.alignment);
    // Whole pixels keep glyph edges sharp.
    out.offset = {std::round((layout.box.x - static_cast<float>(blockWidth)) * ax),
                  std::round((layout.box.y - static_cast<float>(blockHeight)) * ay)};

    const int imageW = std::min(blockWidth, kMaxTextureSide), imageH = std::min(blockHeight, kMaxTextureSide);
    out.pixels = PixelBuffer(imageW, imageH);
    // White everywhere, shaped by alpha: a tint changes the colour without new pixels, and filtering never
    // pulls in a dark fringe.
    for (size_t i = 0; i < out.pixels.rgba.size(); i += 4) {
        out.pixels.rgba[i] = out.pixels.rgba[i + 1] = out.pixels.rgba[i + 2] = 255;
    }
    const SDL_Color white{255, 255, 255, 255};
    for (size_t li = 0; li < lines.size(); ++li) {
        // An empty line draws nothing but keeps its height, as y0 comes from the line's index.
        if (lines[li].empty()) continue;
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(ttf, lines[li].c_str(), white);
        if (!rendered) continue;
        // In this format alpha is the top eight bits of each 32-bit value, which the shift below
        // relies on.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(rendered);
        if (!argb) continue;
        SDL_LockSurface(argb);
        const int x0 = static_cast<int>(std::lround(static_cast<float>(blockWidth - widths[li]) * ax));
        const int y0 = static_cast<int>(li) * lineStep;
        for (int y = 0; y < argb->h; ++y) {
            const int ty = y0 + y;
            if (ty < 0 || ty >= imageH) continue;
            // The pitch is in bytes and may include padding, so the row is found by byte before
            // the cast.
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                                y * argb->pitch);
            for (int x = 0; x < argb->w; ++x) {
                const int tx = x0 + x;
                if (tx < 0 || tx >= imageW) continue;
                const auto alpha = static_cast<uint8_t>(row[x] >> 24);
                // Index of the alpha byte, fourth of each pixel's four: in an image 100 wide, x 2
                // and y 1 give (100 + 2) * 4 + 3 = 411.
                uint8_t& dst = out.pixels.rgba[(static_cast<size_t>(ty) * static_cast<size_t>(imageW) +
                                                static_cast<size_t>(tx)) *
                                                   4 +
                                               3];
                dst = std::max(dst, alpha);  // close lines may overlap
            }
        }
        SDL_UnlockSurface(argb);
        SDL_FreeSurface(argb);
    }
    return out;
}

}  // namespace tamsolo

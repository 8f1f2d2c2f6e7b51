/*
 * Lays a string out through a text cache and draws it as one textured rectangle, with an optional
 * caret. The setters store a property and call Changed() only if it differs. LayoutAt() turns the
 * properties into a layout in pixels, which PreferredSize(), TextBox() and Populate() each look up
 * in the cache, the last two converting the result back to local units by dividing by the scale.
 */
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/reflection.h"
#include "platform/render/text_cache.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_painter.h"

namespace tamsolo {

void Text::describe(Type<Text>& t) {
    t.inherits<Graphic>()
        .property("text", &Text::text, &Text::SetText)
        .property("font", &Text::font, &Text::SetFont)
        .property("fontSize", &Text::fontSize, &Text::SetFontSize)
        .property("fontStyle", &Text::fontStyle, &Text::SetFontStyle)
        .property("alignment", &Text::alignment, &Text::SetAlignment)
        .property("horizontalOverflow", &Text::horizontalOverflow, &Text::SetHorizontalOverflow)
        .property("verticalOverflow", &Text::verticalOverflow, &Text::SetVerticalOverflow)
        .property("lineSpacing", &Text::lineSpacing, &Text::SetLineSpacing)
        .method<&Text::SetText>("SetText");
}

void Text::SetText(std::string value) {
    if (value == text_) return;
    text_ = std::move(value);
    Changed();
}

void Text::SetFont(std::shared_ptr<Font> font) {
    // Compares pointers, so another Font object counts as a change even if it holds the same face.
    if (font == font_) return;
    font_ = std::move(font);
    Changed();
}

void Text::SetFontSize(int value) {
    // Clamped before the comparison, so asking for 5000 when the size is already 1000 changes
    // nothing, and 0 becomes 1.
    value = std::clamp(value, 1, 1000);
    if (value == fontSize_) return;
    fontSize_ = value;
    Changed();
}

void Text::SetFontStyle(FontStyle value) {
    if (value == fontStyle_) return;
    fontStyle_ = value;
    Changed();
}

void Text::SetAlignment(TextAnchor value) {
    if (value == alignment_) return;
    alignment_ = value;
    Changed();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode value) {
    if (value == horizontalOverflow_) return;
    horizontalOverflow_ = value;
    Changed();
}

void Text::SetVerticalOverflow(VerticalWrapMode value) {
    if (value == verticalOverflow_) return;
    verticalOverflow_ = value;
    Changed();
}

void Text::SetLineSpacing(float value) {
    if (value == lineSpacing_) return;
    lineSpacing_ = value;
    Changed();
}

void Text::SetCaret(bool visible, const Color& color, float width) {
    // Comparing all three lets an owner repeat the same call freely without marking the text as
    // changed.
    if (visible == caretVisible_ && color == caretColor_ && width == caretWidth_) return;
    caretVisible_ = visible;
    caretColor_ = color;
    caretWidth_ = width;
    Changed();
}

TextLayout Text::LayoutAt(glm::vec2 pixelScale, glm::vec2 boxSize) const {
    TextLayout layout;
    layout.font = font_;
    // Only the vertical scale sizes the font: 14 units at 1.5 give 21 pixels. A tiny scale that
    // rounds to 0 is raised to 1 pixel.
    layout.fontSize =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize_) * pixelScale.y)));
    layout.fontStyle = fontStyle_;
    layout.box = {std::round(boxSize.x * pixelScale.x), std::round(boxSize.y * pixelScale.y)};
    layout.alignment = alignment_;
    layout.horizontalOverflow = horizontalOverflow_;
    layout.verticalOverflow = verticalOverflow_;
    layout.lineSpacing = lineSpacing_;
    return layout;
}

glm::vec2 Text::PreferredSize() const {
    // At scale 1 a pixel equals a canvas unit, so the size needs no conversion. The box is empty,
    // which is why both overflow modes are switched to Overflow: wrapping or truncating to zero
    // would spoil the measurement.
    TextLayout layout = LayoutAt({1, 1}, {0, 0});
    layout.horizontalOverflow = HorizontalWrapMode::Overflow;
    layout.verticalOverflow = VerticalWrapMode::Overflow;
    const TextCache::Entry& e = TextCache::Shared().Get(text_, layout);
    return e.size;
}

Rect Text::TextBox(glm::vec2 pixelScale) const {
    RectTransform* rt = rectTransform();
    if (!rt || text_.empty()) return {};
    const Rect r = rt->rect();
    // The floor keeps the divisions below finite when an element is scaled down to nothing.
    const glm::vec2 scale = glm::max(pixelScale, glm::vec2(1e-4f));
    TextLayout layout = LayoutAt(scale, r.size());
    // Truncation would hide the very overflow a caller measures here. The horizontal mode stays,
    // so lines break as they do when drawn.
    layout.verticalOverflow = VerticalWrapMode::Overflow;
    const TextCache::Entry& e = TextCache::Shared().Get(text_, layout);
    const glm::vec2 size = e.size / scale;
    // Offsets run down from the top in pixels, while local y runs up. At scale 2 with yMax 50, an
    // offset of 10 and a height of 40 put the top at 45 and the bottom at 25. Populate() uses the
    // same mapping, and the two must stay in step.
    const glm::vec2 topLeft{r.x + e.offset.x / scale.x, r.yMax() - e.offset.y / scale.y};
    return {topLeft.x, topLeft.y - size.y, size.x, size.y};
}

void Text::OnDisable() {
    // A hidden text is laid out again when shown: the cache may give its place in the atlas back.
    texture_.reset();
}

void Text::Populate(UiPainter& painter) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect r = rt->rect();
    const glm::vec2 scale = glm::max(painter.pixelScale(), glm::vec2(1e-4f));
    const Color c = drawColor();
    glm::vec2 textEnd{r.x, r.yMax()};  // where a caret goes: local, top of the last line's end
    // An estimate for a caret with no drawn text to measure, 16.8 units for size 14; a drawn text
    // replaces it with its real line height.
    float lineHeight = static_cast<float>(fontSize_) * 1.2f;
    if (!text_.empty()) {
        const TextCache::Entry& e = painter.texts().Get(text_, LayoutAt(scale, r.size()));
        texture_ = e.texture;
        if (e.texture && e.size.x > 0) {
            const glm::vec2 size = e.size / scale;
            const glm::vec2 topLeft{r.x + e.offset.x / scale.x, r.yMax() - e.offset.y / scale.y};
            painter.AddRect(e.texture.get(), {topLeft.x, topLeft.y - size.y, size.x, size.y}, {0, 0, 1, 1},
                            c);
            // The average over the lines: 60 units of text in 3 lines give 20, and adding that to
            // the text's bottom edge yields the top of the last line.
            if (e.lineCount > 0) lineHeight = size.y / static_cast<float>(e.lineCount);
            textEnd = {topLeft.x + size.x, topLeft.y - size.y + lineHeight};
        }
    } else {
        texture_.reset();
        // An empty text's caret sits where the alignment would start a line.
        const int a = static_cast<int>(alignment_);
        // The alignments are numbered row by row from the top, three columns each: 7 gives column
        // 1 and row 2, the bottom centre.
        const int column = a % 3, row = a / 3;
        textEnd.x = column == 0 ? r.x : (column == 1 ? r.center().x : r.xMax());
        // This is the caret's top edge, as it is drawn downwards from here. The middle row adds
        // half a line to centre it, and the bottom row a whole line so that it stands on the lower
        // edge.
        textEnd.y = row == 0 ? r.yMax() : (row == 1 ? r.center().y + lineHeight / 2 : r.y + lineHeight);
    }
    if (caretVisible_) {
        const Color caret = caretColor_ * tint();
        painter.AddRect(
            nullptr,
            {std::min(textEnd.x, r.xMax() - caretWidth_), textEnd.y - lineHeight, caretWidth_, lineHeight},
            {0, 0, 1, 1}, caret);
    }
}

}  // namespace tamsolo

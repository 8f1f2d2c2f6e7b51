#pragma once

#include <memory>
#include <string>

#include "platform/render/font.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/ui/graphic.h"

namespace tamsolo {

/// A text label laid out in the element's rectangle. It is rasterised (white, tinted by its colour) at the
/// size it has on screen, through the shared text cache, so an unchanged label costs no layout.
/// fontSize is in canvas units; an empty font is the default font.
class Text : public Graphic {
public:
    static void describe(Type<Text>& t);

    const std::string& text() const { return text_; }
    void SetText(std::string value);
    const std::shared_ptr<Font>& font() const { return font_; }
    void SetFont(std::shared_ptr<Font> font);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int value);
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle value);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor value);
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode value);
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode value);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float value);

    /// A caret after the end of the text (what an input field shows while editing); width in canvas units.
    void SetCaret(bool visible, const Color& color = Color::Black(), float width = 3);
    bool caretVisible() const { return caretVisible_; }

    /// The size the text needs on one line per paragraph, in canvas units (at scale 1).
    glm::vec2 PreferredSize() const;
    /// Where the text lies, laid out in its rectangle at `pixelScale` pixels per unit with nothing cut off,
    /// in local canvas units: a box reaching outside rect() means part of the text is not drawn.
    Rect TextBox(glm::vec2 pixelScale) const;

    void Populate(UiPainter& painter) override;
    void OnDisable() override;

private:
    TextLayout LayoutAt(glm::vec2 pixelScale, glm::vec2 boxSize) const;

    std::string text_;
    std::shared_ptr<Font> font_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    float lineSpacing_ = 1;
    bool caretVisible_ = false;
    Color caretColor_ = Color::Black();
    float caretWidth_ = 3;
    // Held so the cache cannot free the texture before the frame that uses it is drawn.
    std::shared_ptr<Texture> texture_;
};

}  // namespace tamsolo

#pragma once

#include <string>
#include <string_view>

#include "platform/engine/color.h"
#include "platform/engine/event.h"
#include "platform/ui/selectable.h"

namespace tamsolo {

class Graphic;
class Text;

/// A one-line text box. A click focuses it: typed text (SDL text input, which it asks Input for) is
/// appended up to characterLimit characters (0: no limit), Backspace removes the last character, Return
/// or Escape ends the edit, and so does a press anywhere else. onValueChanged runs with the text after
/// each change, onEndEdit with the text when editing ends. While focused its label shows a blinking caret.
class InputField : public Selectable {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };
    static void describe(Type<InputField>& t);

    Ref<Text> textComponent;
    /// Shown while the text is empty.
    Ref<Graphic> placeholder;
    EventOf<std::string> onValueChanged;
    EventOf<std::string> onEndEdit;
    /// Caret blinks per second (0: steady), its colour and width in canvas units.
    float caretBlinkRate = 0.85f;
    Color caretColor = Color::FromBytes(50, 50, 50);
    float caretWidth = 3;

    const std::string& text() const { return text_; }
    /// Replaces the text (cut to the limit) and runs onValueChanged when it changed.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int value);
    ContentType contentType() const { return contentType_; }
    void SetContentType(ContentType value) { contentType_ = value; }

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    /// Ends editing (onEndEdit) when focused.
    void DeactivateInputField();

    unsigned HandledPointerEvents() const override;
    void OnPointerClick(PointerEventData& data) override;
    void OnDeselect() override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// Counts UTF-8 characters (code points).
    static size_t CharacterCount(std::string_view utf8);

private:
    bool Accepts(std::string_view character) const;
    void Insert(std::string_view typed);
    void Backspace();
    void UpdateLabel();
    void Assign(std::string value, bool notify);

    std::string text_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    bool focused_ = false;
    double focusTime_ = 0;
};

}  // namespace tamsolo

/*
 * Edits a UTF-8 string from the frame's keyboard input while the field has focus. Update passes
 * typed text to Insert, which filters it through Accepts; Insert, Backspace and the setters all
 * store their result through Assign, which enforces the limit, refreshes the label and runs
 * onValueChanged when asked. A click starts editing, while deselection, disabling, Return or
 * Escape end it through DeactivateInputField.
 */
#include "platform/ui/input_field.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"

namespace tamsolo {

namespace {

// Reads the sequence length from the lead byte, so 0xC3 gives 2. Stray continuation or invalid
// bytes count as 1, so loops stepping by this always move forward.
size_t CodepointLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

double Now() {
    World* world = World::CurrentOrNull();
    return world ? world->time().unscaledTime : 0;
}

}  // namespace

void InputField::describe(Type<InputField>& t) {
    t.inherits<Selectable>()
        .field("textComponent", &InputField::textComponent)
        .field("placeholder", &InputField::placeholder)
        .property("characterLimit", &InputField::characterLimit, &InputField::SetCharacterLimit)
        .property("contentType", &InputField::contentType, &InputField::SetContentType)
        .property("text", &InputField::text, &InputField::SetTextWithoutNotify)
        .field("caretBlinkRate", &InputField::caretBlinkRate)
        .field("caretColor", &InputField::caretColor)
        .field("caretWidth", &InputField::caretWidth)
        .field("onValueChanged", &InputField::onValueChanged)
        .field("onEndEdit", &InputField::onEndEdit)
        .method<&InputField::SetText>("SetText")
        .method<&InputField::ActivateInputField>("ActivateInputField")
        .method<&InputField::DeactivateInputField>("DeactivateInputField");
}

size_t InputField::CharacterCount(std::string_view utf8) {
    size_t count = 0;
    for (size_t i = 0; i < utf8.size(); i += CodepointLength(static_cast<unsigned char>(utf8[i])))
        ++count;
    return count;
}

// The content type is not checked here, so it restricts typing but not SetText.
void InputField::Assign(std::string value, bool notify) {
    if (characterLimit_ > 0) {
        // Cut whole characters only.
        size_t i = 0, count = 0;
        while (i < value.size() && count < static_cast<size_t>(characterLimit_)) {
            i += CodepointLength(static_cast<unsigned char>(value[i]));
            ++count;
        }
        // A sequence cut short at the end can carry i past the size; without the minimum, resize
        // would pad the text with zero bytes.
        value.resize(std::min(i, value.size()));
    }
    // Equal text stops here, so a handler that sets the same text again does not start another
    // round of events.
    if (value == text_) return;
    text_ = std::move(value);
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(std::string value) {
    Assign(std::move(value), true);
}

void InputField::SetTextWithoutNotify(std::string value) {
    Assign(std::move(value), false);
}

void InputField::SetCharacterLimit(int value) {
    characterLimit_ = std::max(0, value);
    // Assigning the current text again cuts it to the new limit, without an event.
    Assign(text_, false);
}

// Characters of more than one byte pass only for Standard. The sign and point rules look at text_,
// which Insert swaps for the text built so far.
bool InputField::Accepts(std::string_view c) const {
    if (c.size() == 1 && (static_cast<unsigned char>(c[0]) < 0x20 || c[0] == 0x7f)) return false;
    const bool digit = c.size() == 1 && c[0] >= '0' && c[0] <= '9';
    switch (contentType_) {
        case ContentType::Standard:
            return true;
        case ContentType::IntegerNumber:
            return digit || (c == "-" && text_.empty());
        case ContentType::DecimalNumber:
            return digit || (c == "-" && text_.empty()) || (c == "." && text_.find('.') == std::string::npos);
        case ContentType::Alphanumeric:
            return digit || (c.size() == 1 && ((c[0] >= 'a' && c[0] <= 'z') || (c[0] >= 'A' && c[0] <= 'Z')));
    }
    return false;
}

void InputField::Insert(std::string_view typed) {
    std::string next = text_;
    size_t count = CharacterCount(next);
    for (size_t i = 0; i < typed.size();) {
        // Limits the last character to the bytes left when its sequence is incomplete.
        size_t n = std::min(CodepointLength(static_cast<unsigned char>(typed[i])), typed.size() - i);
        std::string_view c = typed.substr(i, n);
        i += n;
        if (characterLimit_ > 0 && count >= static_cast<size_t>(characterLimit_)) break;
        // Checked against the text so far, so a sign is only taken first.
        std::swap(next, text_);
        bool ok = Accepts(c);
        std::swap(next, text_);
        if (!ok) continue;
        next.append(c);
        ++count;
    }
    // One call for the whole batch, so onValueChanged runs at most once however many characters
    // arrived.
    Assign(std::move(next), true);
}

void InputField::Backspace() {
    if (text_.empty()) return;
    size_t i = text_.size() - 1;
    // Steps back over continuation bytes to the lead byte, so a two-byte character goes as a
    // whole.
    while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80)
        --i;
    Assign(text_.substr(0, i), true);
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent.get()) label->SetText(text_);
    if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || focused_) return;
    // Set before the selection changes, so a call back into this method returns at once.
    focused_ = true;
    focusTime_ = Now();
    Input::SetTextInputWanted(true);
    if (EventSystem* events = EventSystem::current()) events->SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before onEndEdit runs, so a handler that ends the edit again does not trigger a
    // second event.
    focused_ = false;
    Input::SetTextInputWanted(false);
    if (Text* label = textComponent.get()) label->SetCaret(false);
    onEndEdit.Invoke(text_);
}

unsigned InputField::HandledPointerEvents() const {
    return Selectable::HandledPointerEvents() | kPointerClick | kSelect | kDeselect;
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    // Ends the edit before the base class is disabled, so text input is released and onEndEdit
    // still runs.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update() {
    if (!focused_) return;
    // Keys first: a Return in the same frame as the last letters ends the edit with them.
    if (!Input::inputString().empty()) Insert(Input::inputString());
    if (Input::GetKeyDown(KeyCode::Backspace)) Backspace();
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Escape)) {
        DeactivateInputField();
        // Going on would switch the caret back on after DeactivateInputField hid it.
        return;
    }
    if (Text* label = textComponent.get()) {
        bool on = true;
        if (caretBlinkRate > 0) {
            const double period = 1.0 / caretBlinkRate;
            // Counting from the moment of focus makes the caret start visible. At a rate of 0.85
            // the period is about 1.18 seconds, with the caret shown for the first 0.59.
            on = std::fmod(Now() - focusTime_, period) < period / 2;
        }
        label->SetCaret(on, caretColor, caretWidth);
    }
}

}  // namespace tamsolo

#pragma once

#include <string>

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace tamsolo {

class Button;
class InputField;

/// The name entry: a text field that takes any name of 3 characters or more (up to the record's limit)
/// and a button that puts it into the record; the button stays grey until the name is long enough.
class SetNameEventListner : public Component {
public:
    static void describe(Type<SetNameEventListner>& t);

    Ref<InputField> field;
    Ref<Button> btn;
    Color defaultColor = Color::White();
    /// Runs with the name once it is in the record (the screen that opened the entry shows it).
    EventOf<std::string> onNameSet;

    static constexpr int MinLength = 3;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void CheckReq();
    void Click_SetName();
    /// Leaves without changing the name.
    void OnPress_Close();

    /// Length as UTF-16 code units, the measure of the minimum.
    static size_t Utf16Length(const std::string& utf8);

private:
    void SetButton(bool usable);
};

}  // namespace tamsolo

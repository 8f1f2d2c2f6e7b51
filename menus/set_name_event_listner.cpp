/*
 * Takes a typed name into the player's record. Start prepares the button and field and runs
 * CheckReq, which sets whether the button can be pressed from the text's length. Click_SetName
 * offers the text to Progress and, if it is accepted, tells onNameSet's listeners and destroys the
 * entry. Closing, by OnPress_Close or the back key, destroys it with the record untouched.
 */
#include "menus/set_name_event_listner.h"

#include "audio/sound_manager.h"
#include "core/back_key.h"
#include "core/toolbox.h"
#include "persistence/db.h"
#include "persistence/progress.h"
#include "persistence/record/prefs.h"
#include "platform/engine/reflection.h"
#include "platform/engine/world.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"

namespace tamsolo {

void SetNameEventListner::describe(Type<SetNameEventListner>& t) {
    t.field("field", &SetNameEventListner::field)
        .field("btn", &SetNameEventListner::btn)
        .method<&SetNameEventListner::CheckReq>("CheckReq")
        .method<&SetNameEventListner::Click_SetName>("Click_SetName")
        .method<&SetNameEventListner::OnPress_Close>("OnPress_Close");
}

size_t SetNameEventListner::Utf16Length(const std::string& utf8) {
    // Bytes are read unsigned, or the range tests would fail where char is signed. "é" (C3 A9)
    // counts 1; an emoji starting with F0 counts 2, so an emoji and one letter reach MinLength.
    size_t units = 0;
    for (unsigned char c : utf8) {
        if ((c & 0xC0) == 0x80) continue;  // a continuation byte
        units += c >= 0xF0 ? 2 : 1;        // four-byte sequences lie outside the basic plane
    }
    return units;
}

void SetNameEventListner::OnEnable() {
    BackKey::Push(this);
}
void SetNameEventListner::OnDisable() {
    BackKey::Remove(this);
}

void SetNameEventListner::Start() {
    Button* b = btn.get();
    // Read before SetButton(false) paints the graphic grey; afterwards the grey itself would be
    // kept as the usable colour.
    if (b && b->targetGraphic) defaultColor = b->targetGraphic->color();
    SetButton(false);
    InputField* f = field.get();
    if (!f) return;
    f->SetCharacterLimit(Prefs::PlayerNameMaxLength);
    // A name given before is there to change.
    if (const auto& stored = Progress::Current().record().playerName) f->SetText(*stored);
    CheckReq();
    f->ActivateInputField();
}

void SetNameEventListner::Update() {
    // While the field is being edited the back key ends the edit; otherwise it leaves.
    InputField* f = field.get();
    if ((!f || !f->isFocused()) && BackKey::PressedFor(this)) OnPress_Close();
}

void SetNameEventListner::SetButton(bool usable) {
    Button* b = btn.get();
    if (!b) return;
    if (b->targetGraphic) b->targetGraphic->SetColor(usable ? defaultColor : Color{0.5f, 0.5f, 0.5f, 1});
    b->SetInteractable(usable);
}

void SetNameEventListner::CheckReq() {
    InputField* f = field.get();
    SetButton(f && Utf16Length(f->text()) >= MinLength);
}

void SetNameEventListner::Click_SetName() {
    InputField* f = field.get();
    // A second press while the destruction is pending must not set the name or invoke onNameSet
    // again.
    if (!f || gameObject()->IsDestroyPending()) return;
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes);
    const std::string entered = f->text();
    // A refused name leaves the entry open, with no listener told.
    if (!Progress::Current().SetName(entered)) return;
    onNameSet.Invoke(entered);
    Destroy(gameObject());
}

void SetNameEventListner::OnPress_Close() {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressNo);
    Destroy(gameObject());
}

}  // namespace tamsolo

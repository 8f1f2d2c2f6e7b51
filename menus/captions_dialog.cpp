/*
 * Shows the captions switch as a dialog and flips it on a press. The state lives in Captions and
 * the dialog keeps no copy, so the label is written again from there on enabling and after each
 * toggle. While enabled, the dialog is registered with BackKey, and a back press takes the same
 * path as the close button.
 */
#include "menus/captions_dialog.h"

#include <string>

#include "audio/sound_manager.h"
#include "core/back_key.h"
#include "core/captions.h"
#include "core/constants.h"
#include "core/toolbox.h"
#include "platform/engine/reflection.h"
#include "platform/engine/resources.h"
#include "platform/engine/template.h"
#include "platform/engine/world.h"
#include "platform/ui/text.h"

namespace tamsolo {

void CaptionsDialog::describe(Type<CaptionsDialog>& t) {
    t.field("stateTxt", &CaptionsDialog::stateTxt)
        .method<&CaptionsDialog::OnPress_Toggle>("OnPress_Toggle")
        .method<&CaptionsDialog::OnPress_Close>("OnPress_Close");
}

GameObject* CaptionsDialog::Open() {
    auto dialog = Resources::Load<Template>(std::string(Constants::menuFolderPath) + "Captions");
    return dialog ? Instantiate(dialog) : nullptr;
}

void CaptionsDialog::OnEnable() {
    BackKey::Push(this);
    Show();
}

void CaptionsDialog::OnDisable() {
    BackKey::Remove(this);
}

void CaptionsDialog::Update() {
    if (BackKey::PressedFor(this)) OnPress_Close();
}

void CaptionsDialog::OnPress_Toggle() {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes);
    Captions::Set(!Captions::On());
    Show();
}

void CaptionsDialog::OnPress_Close() {
    // Button and back key can both ask to close before the object is gone; the second request ends
    // here, without another sound or Destroy.
    if (gameObject()->IsDestroyPending()) return;
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressNo);
    Destroy(gameObject());
}

void CaptionsDialog::Show() {
    if (Text* label = stateTxt.get()) label->SetText(Captions::On() ? "Captions: on" : "Captions: off");
}

}  // namespace tamsolo

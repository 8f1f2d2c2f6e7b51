/*
 * Shows the privacy notice from a menu template and lets it be closed by button or back key. Open
 * is static, so a caller can hand it on as a callback without holding a notice. The instance takes
 * the back key while enabled and decides in Start whether the web button shows.
 */
#include "menus/privacy_event_listner.h"

#include <string>

#include "audio/sound_manager.h"
#include "core/back_key.h"
#include "core/constants.h"
#include "core/game_manager.h"
#include "core/toolbox.h"
#include "platform/engine/reflection.h"
#include "platform/engine/resources.h"
#include "platform/engine/template.h"
#include "platform/engine/world.h"
#include "platform/services/application.h"

namespace tamsolo {

void PrivacyEventListner::describe(Type<PrivacyEventListner>& t) {
    t.field("webBtn", &PrivacyEventListner::webBtn)
        .method<&PrivacyEventListner::OnPress_Web>("OnPress_Web")
        .method<&PrivacyEventListner::OnPress_Close>("OnPress_Close");
}

GameObject* PrivacyEventListner::Open() {
    auto notice = Resources::Load<Template>(std::string(Constants::menuFolderPath) + "Privacy");
    return notice ? Instantiate(notice) : nullptr;
}

void PrivacyEventListner::OnEnable() {
    BackKey::Push(this);
}
void PrivacyEventListner::OnDisable() {
    BackKey::Remove(this);
}

void PrivacyEventListner::Start() {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->popup);
    // The notice itself is in the app; the web copy is only a second way, when there is a network.
    GameManager* gm = Toolbox::GameManager();
    // Asked once, when the notice starts: a network that comes or goes later does not change the
    // button. Without a game manager the button stays hidden.
    if (GameObject* web = webBtn.get()) web->SetActive(gm && gm->IsNetworkAvailable());
}

void PrivacyEventListner::Update() {
    if (BackKey::PressedFor(this)) OnPress_Close();
}

// Leaves the notice open, so it is still there on return from the web page.
void PrivacyEventListner::OnPress_Web() {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes);
    Application::OpenURL(Constants::privacyPolicy);
}

void PrivacyEventListner::OnPress_Close() {
    // The button and the back key both lead here; once destruction is pending, a second call
    // neither plays the sound nor destroys again.
    if (gameObject()->IsDestroyPending()) return;
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressNo);
    Destroy(gameObject());
}

}  // namespace tamsolo

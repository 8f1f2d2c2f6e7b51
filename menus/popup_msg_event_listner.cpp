/*
 * Shows a message, speaks it and closes on a press. Start picks the clip by comparing the label's
 * text with spokenTexts, so the text has to be in place by then. Closing the consent variant also
 * ends the first run and loads a scene before the popup is destroyed.
 */
#include "menus/popup_msg_event_listner.h"

#include "audio/sound_manager.h"
#include "core/constants.h"
#include "core/game_manager.h"
#include "core/toolbox.h"
#include "menus/privacy_event_listner.h"
#include "persistence/db.h"
#include "persistence/progress.h"
#include "platform/engine/reflection.h"
#include "platform/engine/world.h"
#include "platform/services/application.h"
#include "platform/ui/text.h"

namespace tamsolo {

void PopupMsgEventListner::describe(Type<PopupMsgEventListner>& t) {
    t.field("msgTxt", &PopupMsgEventListner::msgTxt)
        .field("isConsentMsg", &PopupMsgEventListner::isConsentMsg)
        .field("spokenTexts", &PopupMsgEventListner::spokenTexts)
        .field("spokenClips", &PopupMsgEventListner::spokenClips)
        .field("msgVoice", &PopupMsgEventListner::msgVoice)
        .method<&PopupMsgEventListner::UpdateMsg>("UpdateMsg")
        .method<&PopupMsgEventListner::OnPress_Close>("OnPress_Close")
        .method<&PopupMsgEventListner::OnPress_PrivacyPolicy>("OnPress_PrivacyPolicy");
}

// The popup sound plays first, then at most one spoken line is queued. The search starts from
// msgVoice, and a match in spokenTexts replaces it.
void PopupMsgEventListner::Start() {
    SoundManager* sound = Toolbox::Soundmanager();
    if (!sound) return;
    sound->PlaySound(sound->popup);
    std::shared_ptr<AudioClip> line = msgVoice;
    const std::string shown = msgTxt ? msgTxt->text() : std::string();
    // The shorter list sets the end, so a text without a clip is never looked up. There is no
    // early exit: if a text is listed twice, the later clip wins.
    for (size_t i = 0; i < spokenTexts.size() && i < spokenClips.size(); ++i) {
        if (spokenTexts[i] == shown) line = spokenClips[i];
    }
    if (line) sound->QueueVoiceover(line, gameObject());
}

// Changes the label alone. The voice was chosen in Start, so a later text is shown but not spoken.
void PopupMsgEventListner::UpdateMsg(std::string str) {
    if (Text* label = msgTxt.get()) label->SetText(std::move(str));
}

void PopupMsgEventListner::OnPress_Close() {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes);
    if (isConsentMsg) {
        Progress::Current().EndFirstRun();
        if (GameManager* gm = Toolbox::GameManager()) gm->LoadScene(1, false, 1.0f);
    }
    Destroy(gameObject());
}

void PopupMsgEventListner::OnPress_PrivacyPolicy() {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes);
    if (GameManager* gm = Toolbox::GameManager())
        gm->InstantiatePopup_ParentCheck([] { PrivacyEventListner::Open(); });
}

}  // namespace tamsolo

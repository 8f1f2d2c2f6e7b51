/*
 * Drives the parents' screen: buttons change a setting or open a further dialog, and Refresh
 * rewrites the labels from the current state. Refresh is the one place that fills them; it runs
 * when the screen is enabled, when the player record reports a change, and after the presses that
 * alter something shown here. The screen keeps no copy of the settings or the progress, so every
 * Refresh reads them anew. While enabled it is registered with BackKey, and the back key closes it
 * just as the close button does.
 */
#include "menus/grown_ups_event_listner.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "core/back_key.h"
#include "core/constants.h"
#include "core/game_manager.h"
#include "core/switch_access.h"
#include "core/toolbox.h"
#include "menus/audio_switches.h"
#include "menus/children_event_listner.h"
#include "menus/levels_event_listner.h"
#include "menus/captions_dialog.h"
#include "menus/privacy_event_listner.h"
#include "menus/screen_sound.h"
#include "menus/set_name_event_listner.h"
#include "menus/settings_menu_event_listner.h"
#include "menus/sub_menu_info_container.h"
#include "persistence/db.h"
#include "persistence/progress.h"
#include "platform/engine/reflection.h"
#include "platform/engine/resources.h"
#include "platform/engine/world.h"
#include "platform/services/application.h"
#include "platform/services/key_value_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tamsolo {

// The strings are the names reflection knows these members by, so renaming a member in C++ is
// harmless to content as long as its string stays the same.
void GrownUpsEventListner::describe(Type<GrownUpsEventListner>& t) {
    t.field("soundOnImg", &GrownUpsEventListner::soundOnImg)
        .field("soundOffImg", &GrownUpsEventListner::soundOffImg)
        .field("musicOnImg", &GrownUpsEventListner::musicOnImg)
        .field("musicOffImg", &GrownUpsEventListner::musicOffImg)
        .field("soundImg", &GrownUpsEventListner::soundImg)
        .field("musicImg", &GrownUpsEventListner::musicImg)
        .field("soundTxt", &GrownUpsEventListner::soundTxt)
        .field("musicTxt", &GrownUpsEventListner::musicTxt)
        .field("nameTxt", &GrownUpsEventListner::nameTxt)
        .field("switchTxt", &GrownUpsEventListner::switchTxt)
        .field("rewardTxt", &GrownUpsEventListner::rewardTxt)
        .field("progressTxt", &GrownUpsEventListner::progressTxt)
        .field("subMenus", &GrownUpsEventListner::subMenus)
        .field("unlockedTxt", &GrownUpsEventListner::unlockedTxt)
        .field("voice", &GrownUpsEventListner::voice)
        .method<&GrownUpsEventListner::OnPress_Sound>("OnPress_Sound")
        .method<&GrownUpsEventListner::OnPress_Music>("OnPress_Music")
        .method<&GrownUpsEventListner::OnPress_Name>("OnPress_Name")
        .method<&GrownUpsEventListner::OnPress_Rate>("OnPress_Rate")
        .method<&GrownUpsEventListner::OnPress_Privacy>("OnPress_Privacy")
        .method<&GrownUpsEventListner::OnPress_SwitchAccess>("OnPress_SwitchAccess")
        .method<&GrownUpsEventListner::OnPress_Captions>("OnPress_Captions")
        .method<&GrownUpsEventListner::OnPress_StartOver>("OnPress_StartOver")
        .method<&GrownUpsEventListner::OnPress_Children>("OnPress_Children")
        .method<&GrownUpsEventListner::OnPress_Levels>("OnPress_Levels")
        .method<&GrownUpsEventListner::OnPress_History>("OnPress_History")
        .method<&GrownUpsEventListner::OnPress_Close>("OnPress_Close");
}

// Changes that arrive while the screen is hidden are skipped here; the Refresh in OnEnable catches
// up on them when it is shown again.
void GrownUpsEventListner::Awake() {
    Progress::Current().Listen(*this, [this](unsigned) {
        if (gameObject()->activeInHierarchy()) Refresh();
    });
}

void GrownUpsEventListner::OnEnable() {
    // Paired with the Remove in OnDisable, so that a hidden screen does not stay registered for
    // the back key.
    BackKey::Push(this);
    Refresh();
}
void GrownUpsEventListner::OnDisable() {
    BackKey::Remove(this);
}
void GrownUpsEventListner::Start() {
    PlayOpeningSound(voice, gameObject());
}
void GrownUpsEventListner::Update() {
    if (BackKey::PressedFor(this)) OnPress_Close();
}

// Counts the titles whose stored value is exactly 1; a title "A" under the main title "Big
// Letters" is looked up as "Big Letters_A". Changing how the key is put together here alone would
// make the count disagree with the ticks. A sub-menu without titles gives "0 of 0 done".
std::string GrownUpsEventListner::ProgressLine(const SubMenuInfoContainer& info) {
    // The same keys the sub-menu reads its ticks from.
    const size_t done = std::count_if(info.btnTitle.begin(), info.btnTitle.end(), [&](const std::string& b) {
        return KeyValueStore::GetInt(info.mainTitle + "_" + b) == 1;
    });
    return info.mainTitle + ": " + std::to_string(done) + " of " + std::to_string(info.btnTitle.size()) +
           " done";
}

void GrownUpsEventListner::Refresh() {
    ShowSwitch(soundImg.get(), soundTxt.get(), AudioSwitches::SoundOn(), soundOnImg, soundOffImg);
    ShowSwitch(musicImg.get(), musicTxt.get(), AudioSwitches::MusicOn(), musicOnImg, musicOffImg);
    if (Text* label = switchTxt.get()) label->SetText(SwitchAccess::Describe());
    const Progress& progress = Progress::Current();
    // The switches above do not depend on the player record and are shown even without one. The
    // labels below do, and keep the text they have until a record is bound.
    if (!progress.bound()) return;
    const Prefs& p = progress.record();
    if (Text* label = nameTxt.get())
        label->SetText(p.playerName && !p.playerName->empty() ? "Name: " + *p.playerName : "No name yet");
    if (p.rewardVal) {
        // The shorter list sets the limit: a sticker kind without a label is not shown, and a
        // label without a count keeps its text.
        for (size_t i = 0; i < rewardTxt.size() && i < p.rewardVal->size(); ++i) {
            if (Text* label = rewardTxt[i].get()) label->SetText(std::to_string((*p.rewardVal)[i]));
        }
    }
    // Label and sub-menu belong together by position, so both lists must be in the same order. An
    // empty slot in either is passed over without shifting the rest.
    for (size_t i = 0; i < progressTxt.size() && i < subMenus.size(); ++i) {
        Text* label = progressTxt[i].get();
        if (label && subMenus[i]) label->SetText(ProgressLine(*subMenus[i]));
    }
    if (Text* label = unlockedTxt.get(); label && p.unlockedActivity) {
        const auto& open = *p.unlockedActivity;
        // With the flags true, false, true this reads "Games unlocked: 2 of 3".
        label->SetText("Games unlocked: " + std::to_string(std::count(open.begin(), open.end(), true)) +
                       " of " + std::to_string(open.size()));
    }
}

void GrownUpsEventListner::OnPress_Sound() {
    // The switch is flipped before the press sound is requested, so PlaySound already runs under
    // the new setting. Refresh comes last to show the state just set.
    AudioSwitches::SetSound(!AudioSwitches::SoundOn());
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes);
    Refresh();
}

void GrownUpsEventListner::OnPress_Music() {
    AudioSwitches::SetMusic(!AudioSwitches::MusicOn());
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes);
    Refresh();
}

void GrownUpsEventListner::OnPress_Name() {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes);
    GameManager* gm = Toolbox::GameManager();
    GameObject* entry = gm ? gm->Instantiate_SetNameMenu() : nullptr;
    // A missing manager, menu or component ends in null here, and the press then has no further
    // effect on this screen.
    if (auto* names = entry ? entry->GetComponent<SetNameEventListner>() : nullptr) {
        Ref<GrownUpsEventListner> self(this);
        // The listener holds a Ref rather than a bare pointer, because the name menu is an object
        // of its own and may report a name after this screen is gone.
        names->onNameSet.AddListener([self](const std::string&) {
            if (GrownUpsEventListner* screen = self.get()) screen->Refresh();
        });
    }
}

void GrownUpsEventListner::OnPress_Rate() {
    if (GameManager* gm = Toolbox::GameManager()) gm->Analytics_Design("GrownUps_Rate_Pressed");
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes);
    // The gate was passed on the way in.
    Application::OpenURL(Constants::appLink);
    // Set by the press itself: nothing here learns whether a rating was really left in the store.
    Progress::Current().MarkRated();
}

void GrownUpsEventListner::OnPress_Children() {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes);
    ChildrenEventListner::Open();
}

void GrownUpsEventListner::OnPress_Privacy() {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes);
    // The gate was passed on the way in; the notice is in the app, with the web copy as a second way.
    PrivacyEventListner::Open();
}

void GrownUpsEventListner::OnPress_SwitchAccess() {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes);
    SwitchAccess::Next();
    // The new mode shows only in the button's label, which Refresh fills from
    // SwitchAccess::Describe.
    Refresh();
}

void GrownUpsEventListner::OnPress_Captions() {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes);
    CaptionsDialog::Open();
}

void GrownUpsEventListner::OnPress_StartOver() {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes);
    if (auto sequence = Resources::Load<Template>(std::string(Constants::menuFolderPath) + "StartOver"))
        Instantiate(sequence);
    // The start-over sequence takes this screen's place, unlike the captions and history dialogs,
    // which open over it.
    Destroy(gameObject());
}

// When the template cannot be loaded no dialog appears, and this screen stays as it is.
void GrownUpsEventListner::OnPress_History() {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes);
    // The gate was passed on the way in.
    if (auto dialog = Resources::Load<Template>(std::string(Constants::menuFolderPath) + "ProgressHistory"))
        Instantiate(dialog);
}

void GrownUpsEventListner::OnPress_Levels() {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes);
    LevelsEventListner::Open();  // the gate was passed on the way in
}

void GrownUpsEventListner::OnPress_Close() {
    // The button and the back key can both ask for a close before the object is really gone; the
    // second request must not play the sound or destroy again.
    if (gameObject()->IsDestroyPending()) return;
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressNo);
    Destroy(gameObject());
}

}  // namespace tamsolo

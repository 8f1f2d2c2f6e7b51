/*
 * Runs the dialog in which a grown-up sees each activity kind's level and holds it or sets it back
 * to automatic. The levels themselves live in Levels; this dialog reads them in Refresh and
 * changes them through OnPress_Hold, which refreshes again after a change that was accepted. Rows
 * are tied together by position: kinds, levelTxt and choiceImg must be in the same order.
 */
#include "menus/levels_event_listner.h"

#include <algorithm>
#include <charconv>

#include "audio/sound_manager.h"
#include "core/back_key.h"
#include "core/constants.h"
#include "core/levels.h"
#include "core/toolbox.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/resources.h"
#include "platform/engine/template.h"
#include "platform/engine/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tamsolo {

void LevelsEventListner::describe(Type<LevelsEventListner>& t) {
    t.field("kinds", &LevelsEventListner::kinds)
        .field("levelTxt", &LevelsEventListner::levelTxt)
        .field("choiceImg", &LevelsEventListner::choiceImg)
        .field("chosenColour", &LevelsEventListner::chosenColour)
        .field("otherColour", &LevelsEventListner::otherColour)
        .method<&LevelsEventListner::OnPress_Hold>("OnPress_Hold")
        .method<&LevelsEventListner::OnPress_Close>("OnPress_Close");
}

GameObject* LevelsEventListner::Open() {
    auto dialog = Resources::Load<Template>(std::string(Constants::menuFolderPath) + "Levels");
    return dialog ? Instantiate(dialog) : nullptr;
}

void LevelsEventListner::OnEnable() {
    BackKey::Push(this);
}
void LevelsEventListner::OnDisable() {
    BackKey::Remove(this);
}

void LevelsEventListner::Start() {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->popup);
    Refresh();
}

void LevelsEventListner::Update() {
    if (BackKey::PressedFor(this)) OnPress_Close();
}

// A held value of 0 means that nothing is held; the number shown comes from Levels::Of in both
// cases.
std::string LevelsEventListner::LevelLine(const std::string& kind) {
    return "Level " + std::to_string(Levels::Of(kind)) + (Levels::Held(kind) != 0 ? ", held" : ", automatic");
}

void LevelsEventListner::Refresh() {
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (i < levelTxt.size()) {
            if (Text* label = levelTxt[i].get()) label->SetText(LevelLine(kinds[i]));
        }
        const int held = Levels::Held(kinds[i]);
        for (int choice = 0; choice <= Levels::kLast; ++choice) {
            // choiceImg is one flat list, row after row. With four choices to a row, choice 2 of
            // row 1 sits at 1 * 4 + 2 = 6. As 0 stands for not held, the Automatic picture is the
            // one coloured for a kind that follows the child.
            const size_t at = i * (Levels::kLast + 1) + static_cast<size_t>(choice);
            if (at >= choiceImg.size()) break;
            if (Image* picture = choiceImg[at].get())
                picture->SetColor(choice == held ? chosenColour : otherColour);
        }
    }
}

void LevelsEventListner::OnPress_Hold(const std::string& _choice) {
    const size_t sign = _choice.rfind('=');
    int level = -1;
    const std::string kind = sign == std::string::npos ? std::string() : _choice.substr(0, sign);
    if (sign != std::string::npos) {
        const char* end = _choice.data() + _choice.size();
        // The number must reach to the end of the text: "Trace=2" gives 2, "Trace=2x" is turned
        // into -1. For "Trace=" or a number too large for an int, from_chars leaves level
        // untouched, so it keeps its starting value of -1.
        if (std::from_chars(_choice.data() + sign + 1, end, level).ptr != end) level = -1;
    }
    // Only the kinds the dialog shows; Hold says why for a level out of range.
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) {
        Log::Warning("levels dialog: \"" + _choice + "\" names no kind shown here; nothing changed");
        return;
    }
    // A refused level ends without the press sound, and the rows stay as they were.
    if (!Levels::Hold(kind, level)) return;
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes);
    Refresh();
}

void LevelsEventListner::OnPress_Close() {
    if (gameObject()->IsDestroyPending()) return;
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressNo);
    Destroy(gameObject());
}

}  // namespace tamsolo

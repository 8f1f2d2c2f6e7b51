/*
 * Runs the popup that offers a locked activity for stickers. UpdateMsg chooses the activity;
 * Setvalues then looks up its cost, shows it and queues the spoken lines, and UpdateRewardTxt
 * shows the owned counts and sets the button's state. costKnown_ links these steps: it becomes
 * true only for a complete, valid cost, and without it neither the button nor OnPress_Unlock
 * allows an unlock. The spending itself is left to Progress, whose sticker changes come back
 * through the listener.
 */
#include "menus/unlock_activity_listner.h"

#include "audio/sound_manager.h"
#include "core/game_manager.h"
#include "core/toolbox.h"
#include "menus/main_menu_event_listner.h"
#include "persistence/progress.h"
#include "persistence/record/prefs.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tamsolo {

void UnlockActivityListner::describe(Type<UnlockActivityListner>& t) {
    t.field("activityVal", &UnlockActivityListner::activityVal)
        .field("reqResource1", &UnlockActivityListner::reqResource1)
        .field("reqResourceTxt1", &UnlockActivityListner::reqResourceTxt1)
        .field("reqResource2", &UnlockActivityListner::reqResource2)
        .field("reqResourceTxt2", &UnlockActivityListner::reqResourceTxt2)
        .field("rewardTxt", &UnlockActivityListner::rewardTxt)
        .field("voice", &UnlockActivityListner::voice)
        .field("numberVoices", &UnlockActivityListner::numberVoices)
        .field("stickerVoices", &UnlockActivityListner::stickerVoices)
        .field("unlockBtn", &UnlockActivityListner::unlockBtn)
        .method<&UnlockActivityListner::UpdateMsg>("UpdateMsg")
        .method<&UnlockActivityListner::Setvalues>("Setvalues")
        .method<&UnlockActivityListner::UpdateRewardTxt>("UpdateRewardTxt")
        .method<&UnlockActivityListner::OnPress_Unlock>("OnPress_Unlock")
        .method<&UnlockActivityListner::OnPress_Close>("OnPress_Close");
}

void UnlockActivityListner::Awake() {
    Progress::Current().Listen(*this, [this](unsigned changed) {
        if (changed & Progress::Stickers) UpdateRewardTxt();
    });
}

// Setvalues has to run first, because the button's state set by UpdateRewardTxt depends on the
// cost it loads.
void UnlockActivityListner::UpdateMsg(int _activity) {
    activityVal = _activity;
    Setvalues();
    UpdateRewardTxt();
}

void UnlockActivityListner::Setvalues() {
    SoundManager* sound = Toolbox::Soundmanager();
    if (sound) {
        sound->PlaySound(sound->popup);
        if (voice) sound->QueueVoiceover(voice, gameObject());
    }
    // Cleared before any early return, so a failed lookup cannot leave the cost of an earlier
    // activity in force.
    costKnown_ = false;
    GameManager* gm = Toolbox::GameManager();
    if (!gm || activityVal < 0 || activityVal >= static_cast<int>(gm->requiredResources.size())) {
        Log::Error("unlock popup: activity " + std::to_string(activityVal) + " has no cost record");
        return;
    }
    const RequiredResources& r = gm->requiredResources[static_cast<size_t>(activityVal)];
    type1 = r.resource1TypeVal;
    type2 = r.resource2TypeVal;
    val1 = r.required1Quantity;
    val2 = r.required2Quantity;
    const int kinds = static_cast<int>(gm->rewardImages.size());
    // A kind outside the picture list gives no sprite. The error for it follows only after the
    // card has been filled in.
    auto picture = [&](int kind) {
        return kind >= 0 && kind < kinds ? gm->rewardImages[static_cast<size_t>(kind)] : nullptr;
    };
    if (Image* i1 = reqResource1.get()) i1->SetSprite(picture(type1));
    if (Image* i2 = reqResource2.get()) i2->SetSprite(picture(type2));
    if (Text* t1 = reqResourceTxt1.get()) t1->SetText(std::to_string(val1));
    if (Text* t2 = reqResourceTxt2.get()) t2->SetText(std::to_string(val2));
    // Both kinds must exist, even when one quantity is zero. After this check the kinds are known
    // not to be negative, which Affordable and OnPress_Unlock rely on when they test only the
    // upper bound.
    if (type1 < 0 || type1 >= kinds || type2 < 0 || type2 >= kinds) {
        Log::Error("unlock popup: the cost of activity " + std::to_string(activityVal) +
                   " names a sticker kind that does not exist");
        return;
    }
    costKnown_ = true;
    SayCost();
}

void UnlockActivityListner::SayCost() {
    SoundManager* sound = Toolbox::Soundmanager();
    if (!sound) return;
    // Gives null for an index outside the list, so a quantity larger than the recorded numbers is
    // handled like a missing clip.
    const auto clip = [](const std::vector<std::shared_ptr<AudioClip>>& clips, int i) {
        return i >= 0 && i < static_cast<int>(clips.size()) ? clips[static_cast<size_t>(i)] : nullptr;
    };
    // Each line waits under the element it names (a screen keeps one waiting line per owner), so all
    // four are said in turn and none once the card is gone.
    const auto owner = [this](Component* c) { return c ? c->gameObject() : gameObject(); };
    const struct {
        int kind, quantity;
        GameObject *countOwner, *pictureOwner;
    } costs[] = {{type1, val1, owner(reqResourceTxt1.get()), owner(reqResource1.get())},
                 {type2, val2, owner(reqResourceTxt2.get()), owner(reqResource2.get())}};
    for (const auto& cost : costs) {
        // The quantity itself is the index: a cost of 3 uses numberVoices[3], so the list needs an
        // entry for zero as well.
        const auto number = clip(numberVoices, cost.quantity);
        const auto word = clip(stickerVoices, cost.kind);
        // Number and word are said together or not at all; a gap in one cost does not silence the
        // other.
        if (!number || !word) {
            Log::Warning("unlock popup: no voice for " + std::to_string(cost.quantity) + " of sticker kind " +
                         std::to_string(cost.kind));
            continue;
        }
        sound->QueueVoiceover(number, cost.countOwner);
        sound->QueueVoiceover(word, cost.pictureOwner);
    }
}

void UnlockActivityListner::UpdateRewardTxt() {
    // Done before the check for missing counts, so the button is also updated when the record has
    // none, and is then disabled.
    UpdateUnlockBtn();
    const Prefs& p = Progress::Current().record();
    if (!p.rewardVal) return;
    const auto& counts = *p.rewardVal;
    for (size_t i = 0; i < rewardTxt.size() && i < counts.size(); ++i) {
        if (Text* label = rewardTxt[i].get()) label->SetText(std::to_string(UsableCount(counts[i])));
    }
}

void UnlockActivityListner::UpdateUnlockBtn() {
    if (Button* button = unlockBtn.get()) button->SetInteractable(Affordable());
}

// Compares the owned counts with the cost just as the labels show them, through UsableCount. An
// unknown cost, or a kind beyond the owned list, counts as not affordable.
bool UnlockActivityListner::Affordable() const {
    const Prefs& p = Progress::Current().record();
    const int owned = p.rewardVal ? static_cast<int>(p.rewardVal->size()) : 0;
    if (!costKnown_ || type1 >= owned || type2 >= owned) return false;
    const auto& counts = *p.rewardVal;
    const auto have = [&](int kind) { return int64_t{UsableCount(counts[static_cast<size_t>(kind)])}; };
    // One kind named twice must cover both quantities together, so that no count falls below zero.
    return type1 == type2 ? have(type1) >= int64_t{val1} + val2 : have(type1) >= val1 && have(type2) >= val2;
}

// Ends in one of three ways: an error when the activity or record cannot be used, a message when
// the stickers do not suffice, or the unlock. The popup is destroyed in each of them.
void UnlockActivityListner::OnPress_Unlock() {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes);
    Progress& progress = Progress::Current();
    const Prefs& p = progress.record();
    const int owned = p.rewardVal ? static_cast<int>(p.rewardVal->size()) : 0;
    // activityVal needs no lower bound here, because costKnown_ is set only after Setvalues has
    // rejected negative values.
    const bool usable = costKnown_ && progress.bound() && type1 < owned && type2 < owned &&
                        p.unlockedActivity && activityVal < static_cast<int>(p.unlockedActivity->size());
    if (!usable) {
        Log::Error("unlock popup: activity " + std::to_string(activityVal) + " cannot be unlocked");
        Destroy(gameObject());
        return;
    }
    // The record is compared again at the moment of the press and does not rely on the button's
    // last state.
    if (!Affordable()) {
        if (GameManager* gm = Toolbox::GameManager()) gm->InstantiatePopup_Message(NotEnoughMessage);
    } else if (progress.UnlockActivity(activityVal, {type1, val1, type2, val2})) {
        if (MainMenuEventListner* menu = MainMenuEventListner::Current()) menu->RefreshState();
    }
    Destroy(gameObject());
}

void UnlockActivityListner::OnPress_Close() {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes);
    Destroy(gameObject());
}

}  // namespace tamsolo

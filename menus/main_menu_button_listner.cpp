/*
 * Keeps one main-menu cell in step with the player record. SetValues fills the cell and wires its
 * button; from then on RefreshButtonState decides between lock, new-activity marker and
 * coming-soon marker. When the record says unlocked while the lock is still visible, the BreakLock
 * coroutine plays the opening first, and breaking_ holds off other lock updates until it ends with
 * a refresh of its own. A press on the button runs the entry's action and then marks the activity
 * as opened, which takes the new-activity marker away.
 */
#include "menus/main_menu_button_listner.h"

#include <optional>

#include "audio/sound_manager.h"
#include "core/constants.h"
#include "core/game_manager.h"
#include "core/toolbox.h"
#include "persistence/db.h"
#include "persistence/progress.h"
#include "platform/engine/reflection.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tamsolo {

namespace {

// The cell's flag, or none when the record holds no flags or none for this activity number.
std::optional<bool> RecordFlag(const Prefs::BoolArray& flags, int index) {
    // "No flag" is kept apart from false: false means locked or not yet opened, while a missing
    // flag makes the caller show the cell open and without markers.
    if (!flags || index < 0 || index >= static_cast<int>(flags->size())) return std::nullopt;
    return (*flags)[static_cast<size_t>(index)];
}

void Show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

void MainMenuButtonListner::describe(Type<MainMenuButtonListner>& t) {
    t.field("title", &MainMenuButtonListner::title)
        .field("img", &MainMenuButtonListner::img)
        .field("button", &MainMenuButtonListner::button)
        .field("activityNumber", &MainMenuButtonListner::activityNumber)
        .field("comingSoonObj", &MainMenuButtonListner::comingSoonObj)
        .field("lockObj", &MainMenuButtonListner::lockObj)
        .field("lockTimeTxt", &MainMenuButtonListner::lockTimeTxt)
        .field("newIndicator", &MainMenuButtonListner::newIndicator)
        .field("unlockSound", &MainMenuButtonListner::unlockSound)
        .field("wobbleSeconds", &MainMenuButtonListner::wobbleSeconds)
        .field("burstSeconds", &MainMenuButtonListner::burstSeconds)
        .method<&MainMenuButtonListner::RefreshButtonState>("RefreshButtonState")
        .method<&MainMenuButtonListner::SetThisActivityAsOpened>("SetThisActivityAsOpened")
        .method<&MainMenuButtonListner::OnPress_Lock>("OnPress_Lock")
        .method<&MainMenuButtonListner::OnPress_KidsWorld>("OnPress_KidsWorld");
}

void MainMenuButtonListner::OnEnable() {
    // Skipping this first refresh loses nothing, because SetValues ends with a refresh once
    // activityNumber is set.
    if (isAppStart) {
        isAppStart = false;
        return;
    }
    RefreshButtonState();
}

void MainMenuButtonListner::SetValues(std::string _titleName, std::shared_ptr<Sprite> _img,
                                      const Event& _onClickEvent, int _activityNum) {
    if (Text* caption = title.get()) caption->SetText(std::move(_titleName));
    if (Image* picture = img.get()) {
        // The sprite goes in first, since the native size is taken from it.
        picture->SetSprite(std::move(_img));
        picture->SetNativeSize();
    }
    if (Button* press = button.get()) {
        // Each call of SetValues adds these two listeners to the button, so fill a cell once. The
        // lambda keeps its own copy of the event and does not depend on the row entry living on.
        press->onClick.AddListener([onClick = _onClickEvent]() mutable { onClick.Invoke(); });
        press->onClick.AddListener([self = Ref<MainMenuButtonListner>(this)] {
            if (MainMenuButtonListner* cell = self.get()) cell->SetThisActivityAsOpened();
        });
    }
    activityNumber = _activityNum;
    gameObject()->SetActive(true);
    RefreshButtonState();
}

void MainMenuButtonListner::RefreshButtonState() {
    // Must come first: the coming-soon marker is decided from whether the new-activity marker is
    // showing now.
    RefreshLockAndNew();
    const GameObject* fresh = newIndicator.get();
    Show(comingSoonObj, comingSoon_ && !(fresh && fresh->activeSelf()));
}

void MainMenuButtonListner::MarkComingSoon() {
    comingSoon_ = true;
    const GameObject* fresh = newIndicator.get();
    Show(comingSoonObj, !(fresh && fresh->activeSelf()));
}

void MainMenuButtonListner::RefreshLockAndNew() {
    const Progress& progress = Progress::Current();
    // A cell the record knows nothing of is shown open, without markers.
    const auto unknown = [this] {
        Show(lockObj, false);
        Show(newIndicator, false);
    };
    if (!progress.bound()) {
        unknown();
        return;
    }
    if (breaking_) return;  // the end of the break shows the cell as the record has it
    const Prefs& p = progress.record();
    const std::optional<bool> unlocked = RecordFlag(p.unlockedActivity, activityNumber);
    // Comparing the optional with false is true only for a flag that exists and is false; a
    // missing flag goes on to the check below.
    if (unlocked == false) {
        Show(lockObj, true);
        return;
    }
    const std::optional<bool> opened = RecordFlag(p.activityOpened, activityNumber);
    if (!unlocked || !opened) {
        unknown();
        return;
    }
    GameObject* lock = lockObj.get();
    // A lock the child can see breaks open; a hidden cell just opens.
    if (lock && lock->activeSelf() && gameObject()->activeInHierarchy()) {
        // The lock and the new-activity marker are left alone for now; the refresh at the end of
        // BreakLock sets them.
        StartCoroutine(BreakLock());
        return;
    }
    Show(lockObj, false);
    Show(newIndicator, !*opened);
}

void MainMenuButtonListner::SetThisActivityAsOpened() {
    Progress& progress = Progress::Current();
    const Prefs::BoolArray& opened = progress.record().activityOpened;
    // A cell without an activity of the record (a sub-menu's, say) has nothing to mark.
    if (!opened || activityNumber < 0 || activityNumber >= static_cast<int>(opened->size())) return;
    // When MarkOpened returns false, the screen is not reported to analytics and the markers stay
    // as they are.
    if (!progress.MarkOpened(activityNumber)) return;
    if (GameManager* gm = Toolbox::GameManager())
        gm->Analytics_ScreenShow("Activity_" + (title ? title->text() : std::string()));
    // The marker's own flag: the menu may be hidden behind a sub-menu by now.
    if (GameObject* marker = newIndicator.get(); marker && marker->activeSelf()) RefreshButtonState();
}

// Started by RefreshLockAndNew only when the lock exists and is showing. With the default times it
// takes 0.5 s of wobble and 0.3 s of burst, 0.8 s in all.
Routine MainMenuButtonListner::BreakLock() {
    breaking_ = true;
    GameObject* lock = lockObj.get();
    if (SoundManager* sound = Toolbox::Soundmanager(); sound && unlockSound) sound->PlaySound(unlockSound);
    // The template's wobble (a visuals component, above this layer: reached by its type name).
    if (const TypeInfo* shake = TypeRegistry::Find("ShakeAnimation")) {
        if (Component* wobble = lock->GetComponent(*shake)) wobble->SetEnabled(true);
    }
    co_await WaitForSeconds{wobbleSeconds};
    // The lock is fetched again after each wait, as it may have been destroyed meanwhile. If it is
    // gone, the rest of the animation is left out and the cell still gets its final refresh.
    if ((lock = lockObj.get())) {
        Image* picture = lock->GetComponent<Image>();
        const Color start = picture ? picture->color() : Color::White();
        Tween::Scale(lock, glm::vec3(1.35f, 1.35f, 1), burstSeconds).SetEase(Ease::OutQuad);
        // Fades relative to the starting alpha, so a lock that was half transparent does not flash
        // up: with a starting alpha of 0.8, a = 0.5 gives 0.4.
        Tween::Value(lock, 1, 0, burstSeconds, [picture = Ref<Image>(picture), start](float a) {
            if (Image* p = picture.get()) p->SetColor(Color(start.r, start.g, start.b, start.a * a));
        });
        co_await WaitForSeconds{burstSeconds};
        if ((lock = lockObj.get())) {
            // Ready for the day the activity is locked again (a fresh start).
            lock->SetActive(false);
            // The burst leaves the lock enlarged and fully faded; without this reset it would come
            // back invisible the next time it is shown.
            lock->transform()->SetLocalScale(glm::vec3(1));
            if (picture) picture->SetColor(start);
        }
    }
    // Cleared before the refresh, which would otherwise return early and never show the
    // new-activity marker. The lock is already hidden by now, so the refresh does not start
    // another break.
    breaking_ = false;
    RefreshButtonState();
}

void MainMenuButtonListner::OnPress_Lock() {
    if (breaking_) return;  // already opening
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes);
    // Nothing about the cell changes here: the lock goes only when a later refresh finds the
    // activity unlocked in the record.
    if (GameManager* gm = Toolbox::GameManager()) gm->InstantiatePopup_UnlockActivity(activityNumber);
}

void MainMenuButtonListner::OnPress_KidsWorld() {
    if (GameManager* gm = Toolbox::GameManager()) gm->LoadScene(Constants::kidsWorld_SceneID, true, 0);
}

}  // namespace tamsolo

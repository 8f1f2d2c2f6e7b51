/*
 * Fills the sub-menu screen from one data asset and swaps it with the main menu. PopulateMenu
 * removes the previous columns, copies the template column as often as needed, fills the cells row
 * by row, and only then shows the screen, scrolls to the start, and asks for the spoken title and
 * the tip. While enabled, the screen is registered with BackKey, so a back press leads to
 * Enable_MainMenu, which hides it again. Changes reported by Progress refresh the sticker counts
 * and ticks in place, without a rebuild.
 */
#include "menus/sub_menu_event_listner.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "core/activity_completion.h"
#include "core/back_key.h"
#include "core/game_manager.h"
#include "core/gameplay_script.h"
#include "core/interruption_policy.h"
#include "core/toolbox.h"
#include "menus/main_menu_event_listner.h"
#include "menus/sub_menu_button_listner.h"
#include "menus/sub_menu_info_container.h"
#include "persistence/db.h"
#include "persistence/progress.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/services/key_value_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace tamsolo {

// The strings are the names under which the members are registered. reviewShowed is left out, as
// it is state of the running screen and not part of the template.
void SubMenuEventListner::describe(Type<SubMenuEventListner>& t) {
    t.field("scrollContent", &SubMenuEventListner::scrollContent)
        .field("mainMenu", &SubMenuEventListner::mainMenu)
        .field("mainTitle", &SubMenuEventListner::mainTitle)
        .field("mainImg", &SubMenuEventListner::mainImg)
        .field("rewardTxt", &SubMenuEventListner::rewardTxt)
        .field("column", &SubMenuEventListner::column)
        .field("tutorialKinds", &SubMenuEventListner::tutorialKinds)
        .field("tutorialTexts", &SubMenuEventListner::tutorialTexts)
        .method<&SubMenuEventListner::PopulateMenu>("PopulateMenu")
        .method<&SubMenuEventListner::UpdateRewardTxt>("UpdateRewardTxt")
        .method<&SubMenuEventListner::Enable_MainMenu>("Enable_MainMenu")
        .method<&SubMenuEventListner::ClearContent>("ClearContent")
        .method<&SubMenuEventListner::Enable_SubMenu>("Enable_SubMenu");
}

// Searches the scene's roots only while mainMenu is empty and keeps the first match there, so
// later calls skip the search. It returns null when no root holds a main menu, which both callers
// check.
GameObject* SubMenuEventListner::MainMenuObject() {
    if (!mainMenu) {
        for (const auto& root : World::Current().activeScene().roots()) {
            if (auto* found = root->GetComponentInChildren<MainMenuEventListner>(true)) {
                mainMenu = found->gameObject();
                break;
            }
        }
    }
    return mainMenu.get();
}

void SubMenuEventListner::Awake() {
    // The argument is a set of bits: one report can carry both sticker and tick changes, and then
    // both branches run.
    Progress::Current().Listen(*this, [this](unsigned changed) {
        if (!gameObject()->activeInHierarchy()) return;  // it reads the record when it opens
        if (changed & Progress::Stickers) UpdateRewardTxt();
        if (changed & Progress::Ticks) UpdateTicks();
    });
}

void SubMenuEventListner::OnEnable() {
    BackKey::Push(this);
    UpdateRewardTxt();
}

void SubMenuEventListner::OnDisable() {
    BackKey::Remove(this);
}

void SubMenuEventListner::Update() {
    if (BackKey::PressedFor(this)) Enable_MainMenu();
}

// Removes the columns of the last fill and keeps child 0. With the template and three columns,
// childCount is 4, so children 1, 2 and 3 are collected and destroyed; a count below 2 means there
// is nothing to remove.
void SubMenuEventListner::ClearContent() {
    GameObject* content = scrollContent ? scrollContent->gameObject() : nullptr;
    if (!content || content->childCount() < 2) return;
    // Those present now: a destruction outside a frame takes effect at once and shifts the children.
    std::vector<GameObject*> spawned;
    for (int i = 1; i < content->childCount(); ++i)
        spawned.push_back(content->GetChild(i));
    for (GameObject* child : spawned)
        Destroy(child);
}

// The old columns go first, so a null asset leaves an empty grid and does not open the screen. The
// error returns further down also come before Enable_SubMenu, so a grid that could not be
// completed is not shown by this call.
void SubMenuEventListner::PopulateMenu(std::shared_ptr<SubMenuInfoContainer> container) {
    ClearContent();
    if (!container) {
        Log::Error("SubMenuEventListner: PopulateMenu was given no sub-menu asset");
        return;
    }
    const SubMenuInfoContainer& info = *container;
    if (Text* label = mainTitle.get()) label->SetText(info.mainTitle);
    if (Image* picture = mainImg.get()) {
        picture->SetSprite(info.mainImg);
        if (info.mainSetNative) picture->SetNativeSize();
    }
    const int n = static_cast<int>(info.btnTitle.size());
    // Columns needed for three rows, rounded up: 7 buttons give (7 + 2) / 3 = 3 columns, and no
    // buttons give 0.
    const int m = (n + 2) / 3;
    GameObject* content = scrollContent ? scrollContent->gameObject() : nullptr;
    GameObject* prototype = column.get();
    // With no buttons the loops below do nothing, so the template parts are required only when
    // there is a column to build.
    if (m > 0 && (!content || !prototype)) {
        Log::Error("SubMenuEventListner: the template names no scroll content or column");
        return;
    }
    std::vector<GameObject*> columns;
    for (int j = 0; j < m; ++j) {
        GameObject* copy = Instantiate(prototype, content);
        if (!copy) return;
        copy->transform()->SetPosition(glm::vec3(0));
        copy->transform()->SetRotation(glm::quat(1, 0, 0, 0));
        // The template column is inactive, so its copy has to be switched on.
        copy->SetActive(true);
        columns.push_back(copy);
    }
    // The tick keys below start with the text the label holds, or with the asset's title when the
    // template has no title label.
    const std::string title = mainTitle ? mainTitle->text() : info.mainTitle;
    for (int r = 0; r < 3; ++r) {
        for (int j = 0; j < m; ++j) {
            GameObject* child = columns[static_cast<size_t>(j)]->GetChild(r);
            SubMenuButtonListner* cell = child ? child->GetComponent<SubMenuButtonListner>() : nullptr;
            if (!cell) continue;
            // Buttons run along a row before the next row starts. With 7 buttons in 3 columns, row
            // 0 holds 0 to 2, row 1 holds 3 to 5, and row 2 holds button 6 followed by two unused
            // cells, 7 and 8, which are hidden.
            const int i = r * m + j;
            if (i < n) {
                const size_t at = static_cast<size_t>(i);
                // Names the first list too short for this button. Pictures and activities are
                // counted per button, but colours per row, so the colour check uses r.
                const char* missing = at >= info.btnImg.size()                      ? "picture"
                                      : at >= info.activity.size()                  ? "activity"
                                      : r >= static_cast<int>(info.imgColor.size()) ? "row colour"
                                                                                    : nullptr;
                if (missing) {
                    Log::Error("sub-menu \"" + info.mainTitle + "\": button " + std::to_string(i) +
                               " has no " + missing);
                    return;
                }
                const std::string path = info.folderPath + info.activity[at];
                cell->SetValues(info.btnTitle[at], info.btnImg[at], info.imgSetNative,
                                info.imgColor[static_cast<size_t>(r)], path);
                // Voices are optional: a list shorter than the captions leaves the remaining
                // buttons without one, and that is no error.
                cell->titleVoice = at < info.btnVoice.size() ? info.btnVoice[at] : nullptr;
                if (info.savePrefs) {
                    std::string key = title + "_" + info.btnTitle[at];
                    // The activity's path is tied to the same key the cell checks, so both sides
                    // must use one string. The title "Animals" and the caption "Cat" give
                    // "Animals_Cat"; changing either text changes the key.
                    ActivityCompletion::SetTickKey(path, key);
                    cell->PrefsCheck(std::move(key));
                }
            } else {
                child->SetActive(false);
            }
            // The line is dropped on the last button, on unused cells and in the last column. With
            // 7 buttons in 3 columns, cells 0, 1, 3 and 4 keep theirs.
            if (i + 1 >= n || j + 1 >= m) cell->DisableLine();
        }
    }
    Enable_SubMenu();
    ShowListStart();
    if (info.mainTitleVoice) {
        if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlayVoiceover(info.mainTitleVoice);
    }
    ShowTutorialOnce(info.tutorialKind);
}

void SubMenuEventListner::ShowListStart() {
    GameObject* content = scrollContent ? scrollContent->gameObject() : nullptr;
    ScrollRect* scroll = content ? content->GetComponentInParent<ScrollRect>() : nullptr;
    if (!scroll) return;
    // The new columns' width first; then a long list opens at its beginning, however far the last one was
    // scrolled, and a short one rests centred.
    UiSystem::ForceUpdateCanvases();
    // Movement left over from the last drag could otherwise carry the list away from the start
    // just set.
    scroll->StopMovement();
    scroll->SetHorizontalNormalizedPosition(0);
}

// Shows a kind's tip once across runs, remembered by a stored key. A kind without a tip returns
// before the key is written, so it is not marked as shown. For a kind with one, the key is saved
// before the popup is requested.
void SubMenuEventListner::ShowTutorialOnce(const std::string& kind) {
    if (kind.empty() || KeyValueStore::HasKey(TutorialKey(kind))) return;
    auto it = std::find(tutorialKinds.begin(), tutorialKinds.end(), kind);
    const size_t at = static_cast<size_t>(it - tutorialKinds.begin());
    if (it == tutorialKinds.end() || at >= tutorialTexts.size()) return;  // a kind without a tip
    KeyValueStore::SetInt(TutorialKey(kind), 1);
    KeyValueStore::Save();
    if (GameManager* gm = Toolbox::GameManager()) gm->InstantiatePopup_Tutorial(tutorialTexts[at], 0);
}

// Activating this object runs OnEnable, which takes the back key and refreshes the sticker counts.
void SubMenuEventListner::Enable_SubMenu() {
    if (GameObject* menu = MainMenuObject()) menu->SetActive(false);
    gameObject()->SetActive(true);
    if (DB* db = Toolbox::DB()) db->Save_Binary_Prefs();
}

void SubMenuEventListner::UpdateRewardTxt() {
    const Prefs& p = Progress::Current().record();
    if (!p.rewardVal) return;
    const auto& counts = *p.rewardVal;
    // The shorter list sets the limit: labels beyond the known counts keep their text, and counts
    // without a label are skipped.
    for (size_t i = 0; i < rewardTxt.size() && i < counts.size(); ++i) {
        if (Text* label = rewardTxt[i].get()) label->SetText(std::to_string(UsableCount(counts[i])));
    }
}

void SubMenuEventListner::UpdateTicks() {
    GameObject* content = scrollContent ? scrollContent->gameObject() : nullptr;
    if (!content) return;
    // Each cell refreshes its own tick, so the columns stay and the list keeps its scroll
    // position.
    for (SubMenuButtonListner* cell : content->GetComponentsInChildren<SubMenuButtonListner>(false))
        cell->RefreshTick();
}

void SubMenuEventListner::Enable_MainMenu() {
    DB* db = Toolbox::DB();
    GameplayScript* runner = Toolbox::GameplayScript();
    InterruptionPolicy& interruptions = InterruptionPolicy::Current();
    // The review is considered before the main menu returns. reviewShowed is set once the
    // conditions hold, whether or not the review menu came up, while the interruption policy is
    // told only when it did.
    if (runner && runner->canShowReviewMenu && db && !Progress::Current().record().appRated &&
        !reviewShowed && interruptions.ReviewDue()) {
        if (GameManager* gm = Toolbox::GameManager(); gm && gm->Instantiate_ReviewMenu())
            interruptions.Interrupted();
        reviewShowed = true;
    }
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->back);
    if (db) db->Save_Binary_Prefs();
    if (GameObject* menu = MainMenuObject()) menu->SetActive(true);
    // Runs OnDisable, which gives the back key up. It comes last, after the main menu is visible
    // again.
    gameObject()->SetActive(false);
}

}  // namespace tamsolo

/*
 * Runs the main activity menu: it copies one template column per grid position, fills the cells
 * from three authored rows, and keeps the sticker counts, music indicator and cross-promotion
 * buttons in step with saved progress and the online configuration. Start builds the grid before
 * refreshing it, then listens to Progress so that later changes repaint the same parts. Update
 * watches for a new configuration version and for the back key. Handlers that open a link or the
 * parents' screen pass the work to Gated as a closure, while activities and sub-menus open
 * directly.
 */
#include "menus/main_menu_event_listner.h"

#include <algorithm>
#include <exception>

#include "ads/ads_manager.h"
#include "audio/sound_manager.h"
#include "core/back_key.h"
#include "core/constants.h"
#include "core/game_manager.h"
#include "core/gameplay_script.h"
#include "core/toolbox.h"
#include "menus/main_menu_button_listner.h"
#include "menus/sub_menu_event_listner.h"
#include "menus/sub_menu_info_container.h"
#include "persistence/db.h"
#include "persistence/progress.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/services/application.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tamsolo {

void MainMenuEventListner::describe(Type<MainMenuEventListner>& t) {
    // subMenuListner is not registered, because Start derives it from subMenu.
    t.field("row1", &MainMenuEventListner::row1)
        .field("row2", &MainMenuEventListner::row2)
        .field("row3", &MainMenuEventListner::row3)
        .field("scrollContent", &MainMenuEventListner::scrollContent)
        .field("subMenu", &MainMenuEventListner::subMenu)
        .field("musicOffIndicator", &MainMenuEventListner::musicOffIndicator)
        .field("rewardTxt", &MainMenuEventListner::rewardTxt)
        .field("column", &MainMenuEventListner::column)
        .field("crossPromotionLinks", &MainMenuEventListner::crossPromotionLinks)
        .field("crossPromotionImages", &MainMenuEventListner::crossPromotionImages)
        .field("crossPromotionNames", &MainMenuEventListner::crossPromotionNames)
        .method<&MainMenuEventListner::RefreshState>("RefreshState")
        .method<&MainMenuEventListner::UpdateRewardTxt>("UpdateRewardTxt")
        .method<&MainMenuEventListner::RefreshButtons>("RefreshButtons")
        .method<&MainMenuEventListner::OnPress_Music>("OnPress_Music")
        .method<&MainMenuEventListner::OnPress_Rate>("OnPress_Rate")
        .method<&MainMenuEventListner::OnPress_Fb>("OnPress_Fb")
        .method<&MainMenuEventListner::OnPress_CP>("OnPress_CP")
        .method<&MainMenuEventListner::OnPress_GrownUps>("OnPress_GrownUps")
        .method<&MainMenuEventListner::_StartActivity>("_StartActivity")
        .method<&MainMenuEventListner::_Init_SubMenu>("_Init_SubMenu");
}

MainMenuEventListner* MainMenuEventListner::Current() {
    // The runner's mainMenu may be of another type or no longer live, so it has to pass both the
    // cast and the live check before it is returned.
    if (GameplayScript* runner = Toolbox::GameplayScript()) {
        auto* menu = dynamic_cast<MainMenuEventListner*>(runner->mainMenu.get());
        if (menu && menu->gameObject()->IsLive()) return menu;
    }
    // A reference from another root of the scene file may still name the file's own copy.
    for (const auto& root : World::Current().activeScene().roots()) {
        if (auto* found = root->GetComponentInChildren<MainMenuEventListner>(true)) return found;
    }
    return nullptr;
}

void MainMenuEventListner::Start() {
    // An authored subMenu wins; otherwise the first root holding a SubMenuEventListner supplies
    // it. If neither gives one, subMenuListner stays empty and _Init_SubMenu logs an error instead
    // of opening a screen.
    if (!subMenu) {
        for (const auto& root : World::Current().activeScene().roots()) {
            if (auto* found = root->GetComponentInChildren<SubMenuEventListner>(true)) {
                subMenu = found->gameObject();
                break;
            }
        }
    }
    if (GameObject* screen = subMenu.get()) subMenuListner = screen->GetComponent<SubMenuEventListner>();
    ShowMusicState();
    BuildGrid();
    // Has to follow BuildGrid, since RefreshButtons looks for the cells that were just spawned.
    RefreshState();
    // Progress can change while the menu is up, so each notice repaints the counts, buttons and
    // music indicator. RefreshState is not reused here because it would also request ads on every
    // change.
    Progress::Current().Listen(*this, [this](unsigned) {
        UpdateRewardTxt();
        RefreshButtons();
        ShowMusicState();
    });
}

void MainMenuEventListner::OnEnable() {
    // Recorded on every enable, so the check in Update applies each time the menu returns and not
    // just the first time.
    shownFrame_ = Time::frameCount();
    BackKey::Push(this);
}

void MainMenuEventListner::OnDisable() {
    // Pairs with the Push in OnEnable, so the menu is registered for the back key only while it is
    // enabled.
    BackKey::Remove(this);
}

void MainMenuEventListner::Update() {
    // The configuration and its pictures arrive in the background, possibly while the menu is shown.
    if (DB* db = Toolbox::DB(); db && db->serverPrefsVersion() != shownConfiguration_) {
        // shownConfiguration_ starts at -1, so the first version other than -1 fills the buttons.
        // After that they are touched only when the number changes.
        shownConfiguration_ = db->serverPrefsVersion();
        ShowCrossPromotion();
    }
    // Only while no dialog is open above the menu: an open quit dialog takes the key and closes.
    if (Time::frameCount() != shownFrame_ && BackKey::PressedFor(this)) {
        if (GameManager* gm = Toolbox::GameManager()) gm->InstantiateQuitMenu();
    }
}

int MainMenuEventListner::Get_MaxRowSize() const {
    // The grid needs as many columns as the longest row has entries: rows of 5, 4 and 3 give 5.
    // With three empty rows the result is 0 and no column is spawned.
    return static_cast<int>(std::max({row1.size(), row2.size(), row3.size()}));
}

// Works in two passes: the first spawns the columns and collects the cells by row, the second
// hands the authored entries to them. Rows of 5, 4 and 3 entries make five columns; row3 fills
// columns 0 to 2, and its cells in columns 3 and 4 get no values.
void MainMenuEventListner::BuildGrid() {
    const int n = Get_MaxRowSize();
    // Cells from an earlier build must not stay in front of the new ones, or entry i would go to
    // the wrong cell.
    for (auto& cells : cells_)
        cells.clear();
    GameObject* content = scrollContent ? scrollContent->gameObject() : nullptr;
    GameObject* prototype = column.get();
    // Missing references are an error only when there is something to spawn; three empty rows pass
    // quietly.
    if (n > 0 && (!content || !prototype)) {
        Log::Error("MainMenuEventListner: the template names no scroll content or column");
        return;
    }
    for (int c = 0; c < n; ++c) {
        GameObject* copy = Instantiate(prototype, content);
        if (!copy) return;
        // The prototype may sit anywhere in the template and may be switched off, so each copy is
        // given a zero position and no rotation and is made active.
        copy->transform()->SetPosition(glm::vec3(0));
        copy->transform()->SetRotation(glm::quat(1, 0, 0, 0));
        copy->SetActive(true);
        for (int r = 0; r < 3; ++r) {
            GameObject* child = copy->GetChild(r);
            if (!child) continue;
            // Columns are spawned in order, so cells_[r][c] belongs to row r + 1, column c. A
            // child without a MainMenuButtonListner still adds a null here, which keeps the later
            // indices aligned; the second pass skips it.
            cells_[r].push_back(child->GetComponent<MainMenuButtonListner>());
            // Cells start hidden, so the positions past the end of a shorter row show nothing.
            child->SetActive(false);
        }
    }
    const std::vector<MainMenuButton>* rows[3] = {&row1, &row2, &row3};
    for (int k = 0; k < 3; ++k) {
        const auto& row = *rows[k];
        for (size_t i = 0; i < row.size(); ++i) {
            // The bound check covers a column with fewer than three children, where a row can have
            // entries but no cells.
            MainMenuButtonListner* cell = i < cells_[k].size() ? cells_[k][i] : nullptr;
            if (!cell) continue;
            const MainMenuButton& entry = row[i];
            cell->SetValues(entry.titleName, entry.img, entry.onClick, entry.activityNumber);
            cell->titleVoice = entry.titleVoice;
            // The last entry of each row gets the coming-soon mark: index 3 in a row of four. An
            // entry appended to a row therefore takes the mark over from the one before it.
            if (i + 1 == row.size()) cell->MarkComingSoon();
        }
    }
}

void MainMenuEventListner::ShowMusicState() {
    const Progress& progress = Progress::Current();
    // The indicator is a "music off" sign, hence the negation: gameMusic true hides it. Until
    // progress is bound it keeps its present state.
    if (GameObject* indicator = musicOffIndicator.get(); indicator && progress.bound())
        indicator->SetActive(!progress.record().gameMusic);
}

void MainMenuEventListner::RefreshState() {
    if (AdsManager* ads = AdsManager::instance) {
        ads->RequestAndLoadInterstitialAd();
        ads->RequestAndLoadRewardedAd();
    }
    UpdateRewardTxt();
    RefreshButtons();
}

void MainMenuEventListner::UpdateRewardTxt() {
    const Prefs& p = Progress::Current().record();
    if (!p.rewardVal) return;
    const auto& counts = *p.rewardVal;
    // Label i goes with count i and the shorter list ends the loop, so with four labels and three
    // counts the fourth label keeps its text.
    for (size_t i = 0; i < rewardTxt.size() && i < counts.size(); ++i) {
        if (Text* label = rewardTxt[i].get()) label->SetText(std::to_string(UsableCount(counts[i])));
    }
}

void MainMenuEventListner::RefreshButtons() {
    // An exception from one cell ends the pass, so the cells after it keep their old state. It is
    // reported through GameManager and does not reach the callers, which include Start and the
    // Progress listener.
    try {
        for (MainMenuButtonListner* cell :
             gameObject()->GetComponentsInChildren<MainMenuButtonListner>(false))
            cell->RefreshButtonState();
    } catch (const std::exception& e) {
        if (GameManager* gm = Toolbox::GameManager())
            gm->Log_ImplementationError(std::string("Refresh Button Function Error = ") + e.what());
    }
}

void MainMenuEventListner::OnPress_Music() {
    DB* db = Toolbox::DB();
    Progress& progress = Progress::Current();
    // The database is tested first, so without one the switch is not flipped at all, as the change
    // could not be saved. What follows reads the new record, so it must come after SetMusic has
    // accepted the change.
    if (!db || !progress.SetMusic(!progress.record().gameMusic)) return;
    ShowMusicState();
    if (SoundManager* sound = Toolbox::Soundmanager()) {
        sound->PlaySound(sound->buttonPressYes);
        sound->UpdateMusicStatus();
    }
    db->Save_Binary_Prefs();
}

void MainMenuEventListner::Gated(std::function<void()> action) {
    // Without a GameManager there is no gate to show, and the action is dropped instead of being
    // run ungated.
    if (GameManager* gm = Toolbox::GameManager()) gm->InstantiatePopup_ParentCheck(std::move(action));
}

void MainMenuEventListner::OnPress_Rate() {
    if (GameManager* gm = Toolbox::GameManager()) gm->Analytics_Design("MainMenu_Rate_Pressed");
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes);
    Gated([] {
        Application::OpenURL(Constants::appLink);
        // Marked inside the gated action, so a press that does not get through the gate leaves the
        // record as it was.
        Progress::Current().MarkRated();
    });
}

void MainMenuEventListner::OnPress_Fb() {
    if (GameManager* gm = Toolbox::GameManager()) gm->Analytics_Design("FB_Pressed");
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes);
    Gated([] { Application::OpenURL(Constants::fb); });
}

const CrossPromotionData* MainMenuEventListner::PromotedApp(int _index) const {
    DB* db = Toolbox::DB();
    if (!db || _index < 0) return nullptr;
    int seen = 0;
    for (const CrossPromotionData& entry : db->serverPrefs.cpData) {
        // This app's own entry is skipped without being counted. If cpData holds A, this app and
        // B, index 0 gives A and index 1 gives B. The pointer refers into db->serverPrefs, so use
        // it at once and do not keep it across a configuration change.
        if (entry.appBundle == Application::Identifier()) continue;
        if (seen++ == _index) return &entry;
    }
    return nullptr;
}

void MainMenuEventListner::ShowCrossPromotion() {
    for (int k = 0; k < 2; ++k) {
        const CrossPromotionData* app = PromotedApp(k);
        if (!app) continue;
        const size_t i = static_cast<size_t>(k);
        // Picture and name are set independently, because either can be absent from an entry; the
        // one that is absent leaves the template's own in place.
        if (Image* picture = i < crossPromotionImages.size() ? crossPromotionImages[i].get() : nullptr;
            picture && app->tex)
            picture->SetSprite(app->tex);
        if (Text* label = i < crossPromotionNames.size() ? crossPromotionNames[i].get() : nullptr;
            label && !app->appName.empty())
            label->SetText(app->appName);
    }
}

void MainMenuEventListner::OnPress_CP(int _index) {
    if (_index != 0 && _index != 1) return;
    std::string link;
    // PromotedApp also chose what ShowCrossPromotion put on the button, so link and picture belong
    // to the same app. The authored link stands in only when it finds no entry.
    if (const CrossPromotionData* app = PromotedApp(_index))
        link = app->appLink;
    else if (_index < static_cast<int>(crossPromotionLinks.size()))
        link = crossPromotionLinks[static_cast<size_t>(_index)];
    if (link.empty()) {
        Log::Error("MainMenuEventListner: no cross-promotion link " + std::to_string(_index));
        return;
    }
    // The link is captured by value because the action runs later, when the configuration entry it
    // came from may have been replaced.
    Gated([link] { Application::OpenURL(link); });
}

void MainMenuEventListner::OnPress_GrownUps() {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes);
    Gated([] {
        // The screen is loaded only when the action runs, and a template that fails to load opens
        // nothing.
        if (auto screen = Resources::Load<Template>(std::string(Constants::menuFolderPath) + "GrownUps"))
            Instantiate(screen);
    });
}

void MainMenuEventListner::_StartActivity(std::string path) {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes, false);
    auto activity = Resources::Load<Template>(path);
    if (GameplayScript* runner = Toolbox::GameplayScript()) runner->StartActivity(activity);
}

void MainMenuEventListner::_Init_SubMenu(std::shared_ptr<SubMenuInfoContainer> info) {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes, false);
    if (SubMenuEventListner* screen = subMenuListner.get())
        screen->PopulateMenu(std::move(info));
    else
        Log::Error("MainMenuEventListner: no sub-menu screen to open");
}

}  // namespace tamsolo

/*
 * Runs the choice of a level in the kids world: the screen with its coins, shop and way home, the
 * buttons that spawn levels, the pages of buttons and their locks. A level button spawns its
 * level, asks the HUD for the countdown, then closes the screen through its parent. Leaving by the
 * back button saves the preferences and loads the main scene before it ends in the same CloseMenu,
 * which clears the shared pause flag. The coin label follows the Progress record, while the locks
 * are set in Start from LevelProgress.
 */
#include "core/level_select.h"

#include "audio/sound_manager.h"
#include "core/constants.h"
#include "core/game_manager.h"
#include "core/gameplay_script.h"
#include "core/hud_event_listner.h"
#include "core/level_progress.h"
#include "core/toolbox.h"
#include "persistence/db.h"
#include "persistence/progress.h"
#include "platform/engine/reflection.h"
#include "platform/engine/resources.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/ui/text.h"

namespace tamsolo {

// The names are plain strings, so renaming a member in C++ does not rename it here.
void WorldLevelSelectEventListner::describe(Type<WorldLevelSelectEventListner>& t) {
    t.field("coinsTxt", &WorldLevelSelectEventListner::coinsTxt)
        .method<&WorldLevelSelectEventListner::OnPress_Back>("OnPress_Back")
        .method<&WorldLevelSelectEventListner::CloseMenu>("CloseMenu")
        .method<&WorldLevelSelectEventListner::OnPress_Shop>("OnPress_Shop")
        .method<&WorldLevelSelectEventListner::RefreshCoins>("RefreshCoins");
}

void WorldLevelSelectEventListner::Awake() {
    // A purchase in the shop over this screen changes the coins.
    Progress::Current().Listen(*this, [this](unsigned changed) {
        // Several changes can arrive in one set of bits, so the coin bit is masked out. A hidden
        // screen skips the refresh because OnEnable reads the total again.
        if ((changed & Progress::Coins) && gameObject()->activeInHierarchy()) RefreshCoins();
    });
}

void WorldLevelSelectEventListner::OnEnable() {
    RefreshCoins();
}

void WorldLevelSelectEventListner::RefreshCoins() {
    const Progress& progress = Progress::Current();
    // Until a record is bound there are no coins to read, and the label keeps the text it has.
    if (!progress.bound()) return;
    if (Text* label = coinsTxt.get()) label->SetText(std::to_string(progress.record().GoldCoins()));
}

void WorldLevelSelectEventListner::OnPress_Shop() {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes);
    auto tmpl = Resources::Load<Template>(std::string(Constants::menuFolderPath) + "Shop");
    // This screen is left standing underneath; if the template did not load, the press only
    // sounds.
    if (tmpl) Instantiate(tmpl);
}

void WorldLevelSelectEventListner::OnPress_Back() {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes);
    // The preferences are saved before the scene change is requested. A missing service is
    // skipped, so the menu closes in any case.
    if (DB* db = Toolbox::DB()) db->Save_Binary_Prefs();
    if (GameManager* gm = Toolbox::GameManager()) gm->LoadScene(Constants::main_SceneID, true, 0);
    CloseMenu();
}

void WorldLevelSelectEventListner::CloseMenu() {
    Destroy(gameObject());
    // The flag is static and outlives this screen; left set, it would still say paused after the
    // menu is gone.
    GameplayScript::isPaused = false;
}

void WorldScrollButtonListner::describe(Type<WorldScrollButtonListner>& t) {
    t.field("levelObject", &WorldScrollButtonListner::levelObject)
        .method<&WorldScrollButtonListner::OnPressButton>("OnPressButton")
        .method<&WorldScrollButtonListner::CloseMenu>("CloseMenu");
}

void WorldScrollButtonListner::OnPressButton() {
    // glm takes w first, so this is the identity rotation: the level is spawned at the origin,
    // unturned. Without a level object the countdown and the closing still follow.
    if (levelObject) Instantiate(levelObject, glm::vec3(0), glm::quat(1, 0, 0, 0));
    if (HUDEventListner* hud = Toolbox::HUDEventListner()) hud->EnableCountdown();
    CloseMenu();
}

void WorldScrollButtonListner::CloseMenu() {
    // The button has to sit below the screen in the hierarchy; with no such parent nothing is
    // closed and the pause flag stays as it was.
    if (auto* screen = gameObject()->GetComponentInParent<WorldLevelSelectEventListner>())
        screen->CloseMenu();
}

void LevelSelectionMenuEventListner::describe(Type<LevelSelectionMenuEventListner>& t) {
    t.field("weeksObj", &LevelSelectionMenuEventListner::weeksObj)
        .field("curWeek", &LevelSelectionMenuEventListner::curWeek)
        .method<&LevelSelectionMenuEventListner::Press_BackButton>("Press_BackButton")
        .method<&LevelSelectionMenuEventListner::Press_ForwardButton>("Press_ForwardButton");
}

void LevelSelectionMenuEventListner::Update() {
    // On the first page the key does nothing, since Press_BackButton returns there.
    if (Input::GetKeyDown(KeyCode::Escape)) Press_BackButton();
}

namespace {
// The index must be in range, as the vector does not check it; both callers test it first. A page
// whose object is gone is passed over.
void ShowPage(std::vector<Ref<GameObject>>& pages, int index, bool shown) {
    if (GameObject* page = pages[static_cast<size_t>(index)].get()) page->SetActive(shown);
}
}  // namespace

void LevelSelectionMenuEventListner::Press_BackButton() {
    // Page 0 stops here, as does a curWeek set past the end. With three pages, curWeek 2 passes:
    // page 2 is hidden and page 1 shown.
    if (curWeek - 1 < 0 || curWeek >= static_cast<int>(weeksObj.size())) return;
    ShowPage(weeksObj, curWeek, false);
    --curWeek;
    ShowPage(weeksObj, curWeek, true);
}

void LevelSelectionMenuEventListner::Press_ForwardButton() {
    // The pages do not wrap: with three, 1 + 1 < 3 moves on to page 2, and there 2 + 1 >= 3 stops.
    // The size is cast to int so that a negative curWeek is not compared as a huge unsigned
    // number.
    if (curWeek < 0 || curWeek + 1 >= static_cast<int>(weeksObj.size())) return;
    ShowPage(weeksObj, curWeek, false);
    ++curWeek;
    ShowPage(weeksObj, curWeek, true);
}

void LevelSelectionLevelBtnHandler::describe(Type<LevelSelectionLevelBtnHandler>& t) {
    t.field("levelsEventListner", &LevelSelectionLevelBtnHandler::levelsEventListner)
        .field("lockObj", &LevelSelectionLevelBtnHandler::lockObj)
        .field("levelNumber", &LevelSelectionLevelBtnHandler::levelNumber)
        .method<&LevelSelectionLevelBtnHandler::Press_LevelButton>("Press_LevelButton")
        .method<&LevelSelectionLevelBtnHandler::EnableLock>("EnableLock")
        .method<&LevelSelectionLevelBtnHandler::DisableLock>("DisableLock")
        .method<&LevelSelectionLevelBtnHandler::Press_Locked>("Press_Locked");
}

void LevelSelectionLevelBtnHandler::Start() {
    if (!levelsEventListner)
        levelsEventListner = gameObject()->GetComponentInParent<LevelSelectionMenuEventListner>();
    // With two levels completed, levels 0, 1 and 2 are open and level 3 gets its lock.
    if (LevelProgress::IsOpen(levelNumber))
        DisableLock();
    else
        EnableLock();
}

void LevelSelectionLevelBtnHandler::Press_LevelButton() {}

void LevelSelectionLevelBtnHandler::EnableLock() {
    // The lock picture is optional; the flag below is set without it too.
    if (GameObject* lock = lockObj.get()) lock->SetActive(true);
    isLocked = true;
}

void LevelSelectionLevelBtnHandler::DisableLock() {
    if (GameObject* lock = lockObj.get()) lock->SetActive(false);
}

void LevelSelectionLevelBtnHandler::Press_Locked() {
    // The template is loaded at the press, and the lock itself stays unchanged.
    if (auto notice = Resources::Load<Template>(std::string(Constants::menuFolderPath) + "LevelLocked"))
        Instantiate(notice);
}

}  // namespace tamsolo

/*
 * Walks through menuList, keeping the one spawned menu (clone) and its number (currentMenuNum) in
 * step. Awake shows entry 0; after that a MenuSequencePage in the shown menu finds the handler
 * above it and passes the button presses on. Steps in both directions go through ShowMenu, and a
 * step past the last entry leaves for the main scene. ShowOptions hides the background and the
 * menu's canvas, and OptionsMenuEventHandler undoes both through Find and clone.
 */
#include "menus/menu_handler.h"

#include "audio/sound_manager.h"
#include "core/constants.h"
#include "core/game_manager.h"
#include "core/toolbox.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/world.h"
#include "platform/ui/canvas.h"

namespace tamsolo {

void MenuHandler::describe(Type<MenuHandler>& t) {
    t.field("menuList", &MenuHandler::menuList)
        .field("graphics", &MenuHandler::graphics)
        .method<&MenuHandler::StartMainMenu>("StartMainMenu")
        .method<&MenuHandler::ForwardButton>("ForwardButton")
        .method<&MenuHandler::BackButton>("BackButton")
        .method<&MenuHandler::ToggleGraphics>("ToggleGraphics")
        .method<&MenuHandler::ShowOptions>("ShowOptions")
        .method<&MenuHandler::Close>("Close");
}

MenuHandler* MenuHandler::Find() {
    return World::Current().FindObjectOfType<MenuHandler>();
}

void MenuHandler::Awake() {
    StartMainMenu();
}

bool MenuHandler::ShowMenu(int index) {
    // The index is not checked here, so callers must keep it in range: StartMainMenu tests for an
    // empty list, ForwardButton stays below the size and BackButton stops at 0.
    const std::shared_ptr<Template>& menu = menuList[static_cast<size_t>(index)];
    if (!menu) return false;
    GameObject* copy = Instantiate(menu, gameObject());
    if (!copy) return false;
    // The old menu goes only once the new copy exists, so an empty slot or a failed Instantiate
    // leaves the shown menu, clone and currentMenuNum unchanged.
    if (GameObject* old = clone.get()) Destroy(old);
    clone = copy;
    currentMenuNum = index;
    return true;
}

void MenuHandler::StartMainMenu() {
    if (menuList.empty() || !menuList[0]) {
        Log::Error("MainMenu is not initialized in MenuHandler");
        return;
    }
    ShowMenu(0);
}

void MenuHandler::ForwardButton() {
    // With three menus and currentMenuNum 2, 3 >= 3 ends the sequence and loads the main scene.
    // From number 1, 2 < 3 and entry 2 is shown.
    if (currentMenuNum + 1 >= static_cast<int>(menuList.size())) {
        Log::Info("Menu List has reached at last menu. Loading GameScene!");
        ToggleGraphics();
        if (GameObject* shown = clone.get()) Destroy(shown);
        if (GameManager* gm = Toolbox::GameManager()) gm->LoadScene(Constants::main_SceneID, true, 0);
        return;
    }
    ShowMenu(currentMenuNum + 1);
}

void MenuHandler::BackButton() {
    if (currentMenuNum - 1 < 0) {
        Log::Info("Menu List has reached at First menu. This is the limit!");
        return;
    }
    ShowMenu(currentMenuNum - 1);
}

void MenuHandler::ToggleGraphics() {
    GameObject* g = graphics.get();
    if (!g) {
        Log::Error("Set Graphics Object");
        return;
    }
    // This flips the state and does not set it, so calls must pair up: ShowOptions hides the
    // background and closing the options menu shows it again.
    g->SetActive(!g->activeSelf());
}

void MenuHandler::ShowOptions() {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes);
    ToggleGraphics();
    if (GameObject* shown = clone.get()) {
        // Only the canvas is switched off. The menu object stays alive, so it comes back as it was
        // when the options menu enables the canvas again.
        if (auto* canvas = shown->GetComponent<Canvas>()) canvas->SetEnabled(false);
    }
    if (GameManager* gm = Toolbox::GameManager()) gm->Instantiate_OptionsMenu();
}

void MenuHandler::Close() {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressNo);
    Destroy(gameObject());
}

void MenuSequencePage::describe(Type<MenuSequencePage>& t) {
    t.method<&MenuSequencePage::Forward>("Forward")
        .method<&MenuSequencePage::Back>("Back")
        .method<&MenuSequencePage::Options>("Options")
        .method<&MenuSequencePage::Close>("Close")
        .method<&MenuSequencePage::AskSure>("AskSure");
}

MenuHandler* MenuSequencePage::Handler() const {
    // The search upwards works because ShowMenu spawns each menu under the handler's own object. A
    // miss is logged here, so callers only have to skip a null.
    MenuHandler* handler = gameObject()->GetComponentInParent<MenuHandler>();
    if (!handler) Log::Error("a sequence page outside a MenuHandler: " + gameObject()->name);
    return handler;
}

void MenuSequencePage::Forward() {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes);
    if (MenuHandler* h = Handler()) h->ForwardButton();
}
void MenuSequencePage::Back() {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->back);
    if (MenuHandler* h = Handler()) h->BackButton();
}
void MenuSequencePage::Options() {
    // Options and Close play no sound of their own, because the handler's methods already do.
    if (MenuHandler* h = Handler()) h->ShowOptions();
}
void MenuSequencePage::Close() {
    if (MenuHandler* h = Handler()) h->Close();
}
void MenuSequencePage::AskSure() {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes);
    if (GameManager* gm = Toolbox::GameManager()) gm->Instantiate_SureMenu();
}

}  // namespace tamsolo

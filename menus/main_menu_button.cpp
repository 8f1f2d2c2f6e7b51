/*
 * Registers the fields of a main-menu entry with reflection under fixed string names, which must
 * stay stable for content that uses them.
 */
#include "menus/main_menu_button.h"
#include "platform/engine/reflection.h"

namespace tamsolo {

void MainMenuButton::describe(Type<MainMenuButton>& t) {
    t.field("titleName", &MainMenuButton::titleName)
        .field("activityNumber", &MainMenuButton::activityNumber)
        .field("img", &MainMenuButton::img)
        .field("titleVoice", &MainMenuButton::titleVoice)
        .field("onClick", &MainMenuButton::onClick);
}

}  // namespace tamsolo

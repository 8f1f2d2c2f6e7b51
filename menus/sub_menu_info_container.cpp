/*
 * Registers the fields of the sub-menu asset with the engine's reflection, each under its member's
 * own name.
 */
#include "menus/sub_menu_info_container.h"
#include "platform/engine/reflection.h"

namespace tamsolo {

// The length of btnTitle sets the number of buttons. When PopulateMenu fills the grid, btnImg and
// activity must be at least as long, and imgColor needs an entry for each row in use.
void SubMenuInfoContainer::describe(Type<SubMenuInfoContainer>& t) {
    t.field("mainTitle", &SubMenuInfoContainer::mainTitle)
        .field("mainImg", &SubMenuInfoContainer::mainImg)
        .field("mainSetNative", &SubMenuInfoContainer::mainSetNative)
        .field("savePrefs", &SubMenuInfoContainer::savePrefs)
        .field("btnTitle", &SubMenuInfoContainer::btnTitle)
        .field("imgSetNative", &SubMenuInfoContainer::imgSetNative)
        .field("imgColor", &SubMenuInfoContainer::imgColor)
        .field("btnImg", &SubMenuInfoContainer::btnImg)
        .field("folderPath", &SubMenuInfoContainer::folderPath)
        .field("activity", &SubMenuInfoContainer::activity)
        .field("mainTitleVoice", &SubMenuInfoContainer::mainTitleVoice)
        .field("btnVoice", &SubMenuInfoContainer::btnVoice)
        .field("tutorialKind", &SubMenuInfoContainer::tutorialKind);
}

}  // namespace tamsolo

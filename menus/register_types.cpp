/*
 * Registers the menus' component types and one data asset under the names by which templates refer
 * to them. It runs its list once per process and does nothing on later calls. A new menu component
 * needs its header above and a line in the list.
 */
#include "menus/register_types.h"

#include "menus/child_picker_listner.h"
#include "menus/children_event_listner.h"
#include "menus/captions_dialog.h"
#include "menus/cross_promotion_listner.h"
#include "menus/grown_ups_event_listner.h"
#include "menus/levels_event_listner.h"
#include "menus/main_menu_button.h"
#include "menus/main_menu_button_listner.h"
#include "menus/main_menu_event_listner.h"
#include "menus/menu_handler.h"
#include "menus/options_menu_event_handler.h"
#include "menus/parent_check_listner.h"
#include "menus/pause_menu_event_listner.h"
#include "menus/popup_msg_event_listner.h"
#include "menus/privacy_event_listner.h"
#include "menus/progress_history_listner.h"
#include "menus/quit_game_event_listner.h"
#include "menus/rest_screen_listner.h"
#include "menus/review_event_listner.h"
#include "menus/reward_listner.h"
#include "menus/set_name_event_listner.h"
#include "menus/settings_menu_event_listner.h"
#include "menus/shop_event_listner.h"
#include "menus/sub_menu_button_listner.h"
#include "menus/sub_menu_event_listner.h"
#include "menus/sub_menu_info_container.h"
#include "menus/sure_event_listner.h"
#include "menus/tutorial_event_listner.h"
#include "menus/unlock_activity_listner.h"
#include "platform/engine/reflection.h"
#include "platform/engine/template.h"

namespace tamsolo {

void RegisterMenusTypes() {
    // The flag is set before the first registration, so even a call made while the list is running
    // would return at once. It is a plain bool without a lock, which means the first calls must
    // not come from several threads together.
    static bool done = false;
    if (done) return;
    done = true;
    // Each string repeats the C++ name of its type, including the spelling "Listner". The compiler
    // checks the type but not the string, so a typo here still builds and shows up only when the
    // name is looked up. Renaming a class therefore means deciding about the string as well.
    RegisterType<ChildAvatar>("ChildAvatar");
    RegisterType<ChildPickerListner>("ChildPickerListner");
    RegisterType<ChildButtonListner>("ChildButtonListner");
    RegisterType<ChildrenStart>("ChildrenStart");
    RegisterType<ChildrenEventListner>("ChildrenEventListner");
    RegisterType<MainMenuButton>("MainMenuButton");
    // The one entry that is a data asset and not a component, hence the different call.
    RegisterDataAsset<SubMenuInfoContainer>("SubMenuInfoContainer");
    RegisterType<MainMenuButtonListner>("MainMenuButtonListner");
    RegisterType<MainMenuEventListner>("MainMenuEventListner");
    RegisterType<SubMenuButtonListner>("SubMenuButtonListner");
    RegisterType<SubMenuEventListner>("SubMenuEventListner");
    RegisterType<UnlockActivityListner>("UnlockActivityListner");
    RegisterType<RewardListner>("RewardListner");
    RegisterType<PopupMsgEventListner>("PopupMsgEventListner");
    RegisterType<ParentCheckListner>("ParentCheckListner");
    RegisterType<CrossPromotionListner>("CrossPromotionListner");
    RegisterType<QuitGameEventListner>("QuitGameEventListner");
    RegisterType<ReviewEventListner>("ReviewEventListner");
    RegisterType<PrivacyEventListner>("PrivacyEventListner");
    RegisterType<LevelsEventListner>("LevelsEventListner");
    RegisterType<CaptionsDialog>("CaptionsDialog");
    RegisterType<PauseMenuEventListner>("PauseMenuEventListner");
    RegisterType<SettingsMenuEventListner>("SettingsMenuEventListner");
    RegisterType<OptionsMenuEventHandler>("OptionsMenuEventHandler");
    RegisterType<SureEventListner>("SureEventListner");
    RegisterType<SetNameEventListner>("SetNameEventListner");
    RegisterType<MenuHandler>("MenuHandler");
    // Some types, such as this one, have no header of their own name in the list above; they come
    // in through the other includes.
    RegisterType<MenuSequencePage>("MenuSequencePage");
    RegisterType<TutorialEventListner>("TutorialEventListner");
    RegisterType<GrownUpsEventListner>("GrownUpsEventListner");
    RegisterType<ProgressHistoryListner>("ProgressHistoryListner");
    RegisterType<RestScreenListner>("RestScreenListner");
    RegisterType<Product>("Product");
    RegisterType<LeaderboardPlayer>("LeaderboardPlayer");
    RegisterType<ShopEventListner>("ShopEventListner");
    RegisterType<ShopTileHandler>("ShopTileHandler");
}

}  // namespace tamsolo

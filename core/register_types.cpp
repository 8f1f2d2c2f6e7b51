/*
 * Makes the core module's types known to the reflection system under string names: components, one
 * data asset and three enums, plus the field list of RequiredResources. A class describes its own
 * members, and RegisterCoreTypes ties the class to its name. These names are separate from the C++
 * identifiers, so renaming a class leaves its registered name alone until the string is changed
 * too.
 */
#include "core/register_types.h"

#include "core/call_after_time.h"
#include "core/captions.h"
#include "core/collectable_handler.h"
#include "core/daily_limit.h"
#include "core/game_manager.h"
#include "core/gameplay_script.h"
#include "core/hud_event_listner.h"
#include "core/level_handler.h"
#include "core/level_menus.h"
#include "core/level_select.h"
#include "core/placeholder_screen.h"
#include "core/play_history_keeper.h"
#include "core/progress_glance.h"
#include "core/spoken_line.h"
#include "core/spoken_text.h"
#include "core/toolbox.h"
#include "platform/engine/reflection.h"

namespace tamsolo {

// Two pairs of a resource type and the quantity required of it.
void RequiredResources::describe(Type<RequiredResources>& t) {
    t.field("resource1TypeVal", &RequiredResources::resource1TypeVal)
        .field("required1Quantity", &RequiredResources::required1Quantity)
        .field("resource2TypeVal", &RequiredResources::resource2TypeVal)
        .field("required2Quantity", &RequiredResources::required2Quantity);
}

void RegisterCoreTypes() {
    RegisterType<RequiredResources>("RequiredResources");
    RegisterType<Toolbox>("Toolbox");
    RegisterType<GameManager>("GameManager");
    RegisterType<Loading>("Loading");
    RegisterType<GameplayScript>("GameplayScript");
    RegisterType<HUDEventListner>("HUDEventListner");
    RegisterType<PlaceholderScreen>("PlaceholderScreen");
    RegisterType<PlayHistoryKeeper>("PlayHistoryKeeper");
    RegisterType<DailyLimit>("DailyLimit");
    // This one derives from Asset and not from Component, hence the different call. Its nested
    // Subject and Tile get no name of their own here.
    RegisterDataAsset<ProgressGlance>("ProgressGlance");
    // Values are bound to names one by one, so reordering the enumerators does not shift them. A
    // new enumerator needs its own pair here to have a name.
    RegisterEnum<LevelHandler::Type>({{"COLLECTALLITEMS", LevelHandler::Type::COLLECTALLITEMS},
                                      {"COLLECTONEBYONE", LevelHandler::Type::COLLECTONEBYONE},
                                      {"MATCHONEBYONE", LevelHandler::Type::MATCHONEBYONE}});
    // This enum is called Type like the one before; only the enclosing class tells them apart.
    RegisterEnum<CollectableHandler::Type>({{"NORMAL", CollectableHandler::Type::NORMAL},
                                            {"COIN", CollectableHandler::Type::COIN},
                                            {"OBSTACLE", CollectableHandler::Type::OBSTACLE}});
    // The names repeat the enumerators letter for letter, mixed case included.
    RegisterEnum<CallAfterTime::State>(
        {{"CALLSCENE", CallAfterTime::State::CALLSCENE},
         {"DESTROY", CallAfterTime::State::DESTROY},
         {"INSTANTIATE_OBJ_NonStop", CallAfterTime::State::INSTANTIATE_OBJ_NonStop},
         {"OTHER", CallAfterTime::State::OTHER}});
    RegisterType<SpokenLine>("SpokenLine");
    RegisterType<SpokenText>("SpokenText");
    RegisterType<CaptionStrip>("CaptionStrip");
    // The enums nested in this class, CollectableHandler and CallAfterTime are registered above,
    // ahead of the components that own them.
    RegisterType<LevelHandler>("LevelHandler");
    RegisterType<CollectableHandler>("CollectableHandler");
    RegisterType<VehicleTriggerHandler>("VehicleTriggerHandler");
    RegisterType<CallAfterTime>("CallAfterTime");
    RegisterType<LevelCompleteEventListner>("LevelCompleteEventListner");
    RegisterType<LevelFailEventListner>("LevelFailEventListner");
    RegisterType<LevelLockedEventListner>("LevelLockedEventListner");
    // Screens and their buttons are separate components, so they are registered one by one;
    // declaring describe in a class does not register it.
    RegisterType<WorldLevelSelectEventListner>("WorldLevelSelectEventListner");
    RegisterType<WorldScrollButtonListner>("WorldScrollButtonListner");
    RegisterType<LevelSelectionMenuEventListner>("LevelSelectionMenuEventListner");
    RegisterType<LevelSelectionLevelBtnHandler>("LevelSelectionLevelBtnHandler");
}

}  // namespace tamsolo

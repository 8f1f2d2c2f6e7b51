#include "core/register_types.h"

#include "core/game_manager.h"
#include "core/gameplay_script.h"
#include "core/hud_event_listner.h"
#include "core/placeholder_screen.h"
#include "core/toolbox.h"

namespace tamsolo {

void RegisterCoreTypes() {
    RegisterType<RequiredResources>("RequiredResources");
    RegisterType<Toolbox>("Toolbox");
    RegisterType<GameManager>("GameManager");
    RegisterType<Loading>("Loading");
    RegisterType<GameplayScript>("GameplayScript");
    RegisterType<HUDEventListner>("HUDEventListner");
    RegisterType<PlaceholderScreen>("PlaceholderScreen");
}

}  // namespace tamsolo

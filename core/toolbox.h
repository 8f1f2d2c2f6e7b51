#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace tamsolo {

class GameManager;
class SoundManager;
class DB;
class GameplayScript;
class HUDEventListner;

/// The service registry on the app object: how every screen reaches the managers, the activity runner and
/// the head-up display. The first three slots are filled once from the app object; the last two are
/// overwritten by each new runner and display and never cleared, so they read as empty once their
/// object is gone.
class Toolbox : public Component {
public:
    static void describe(Type<Toolbox>&) {}

    static class GameManager* GameManager() { return Slots().gameManager.get(); }
    static class SoundManager* Soundmanager() { return Slots().soundManager.get(); }
    static class DB* DB() { return Slots().db.get(); }
    static class GameplayScript* GameplayScript() { return Slots().gameplayScript.get(); }
    static class HUDEventListner* HUDEventListner() { return Slots().hud.get(); }

    static void Set_GameplayScript(class GameplayScript* game);
    static void Set_HudEventListner(class HUDEventListner* hud);

    void Awake() override;

private:
    struct SlotSet {
        Ref<class GameManager> gameManager;
        Ref<class SoundManager> soundManager;
        Ref<class DB> db;
        Ref<class GameplayScript> gameplayScript;
        Ref<class HUDEventListner> hud;
    };
    static SlotSet& Slots() {
        static SlotSet slots;
        return slots;
    }
};

}  // namespace tamsolo

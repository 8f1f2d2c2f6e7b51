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
/// the head-up display. The slots are the current world's: the first three are filled once from the app
/// object; the last two are overwritten by each new runner and display and never cleared, so they read
/// as empty once their object is gone. Without a world every slot reads as empty.
class Toolbox : public Component {
public:
    static void describe(Type<Toolbox>&) {}

    static class GameManager* GameManager() { return Get(&SlotSet::gameManager); }
    static class SoundManager* Soundmanager() { return Get(&SlotSet::soundManager); }
    static class DB* DB() { return Get(&SlotSet::db); }
    static class GameplayScript* GameplayScript() { return Get(&SlotSet::gameplayScript); }
    static class HUDEventListner* HUDEventListner() { return Get(&SlotSet::hud); }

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
    template <class T>
    static T* Get(Ref<T> SlotSet::*slot) {
        const SlotSet* slots = World::FindCurrent<SlotSet>();
        return slots ? (slots->*slot).get() : nullptr;
    }
    /// The current world's slots, made on first use; nullptr without a world.
    static SlotSet* Slots() { return World::GetCurrent<SlotSet>(); }
};

}  // namespace tamsolo

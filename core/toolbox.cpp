#include "core/toolbox.h"

#include "audio/sound_manager.h"
#include "core/game_manager.h"
#include "core/gameplay_script.h"
#include "core/hud_event_listner.h"
#include "persistence/db.h"

namespace tamsolo {

void Toolbox::Awake() {
    if (SlotSet* s = Slots()) {
        s->gameManager = gameObject()->GetComponent<class GameManager>();
        s->soundManager = gameObject()->GetComponent<class SoundManager>();
        s->db = gameObject()->GetComponent<class DB>();
        // Passed in rather than looked up, so the sound layer needs nothing of the app core.
        if (SoundManager* sound = s->soundManager.get()) sound->record = s->db;
    }
    DontDestroyOnLoad(gameObject());
}

void Toolbox::Set_GameplayScript(class GameplayScript* game) {
    if (SlotSet* s = Slots()) s->gameplayScript = game;
}
void Toolbox::Set_HudEventListner(class HUDEventListner* hud) {
    if (SlotSet* s = Slots()) s->hud = hud;
}

}  // namespace tamsolo

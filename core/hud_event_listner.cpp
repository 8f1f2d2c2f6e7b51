#include "core/hud_event_listner.h"

#include "audio/sound_manager.h"
#include "core/game_manager.h"
#include "core/gameplay_script.h"
#include "core/toolbox.h"
#include "platform/engine/reflection.h"
#include "platform/engine/world.h"
#include "platform/ui/text.h"

namespace tamsolo {

void HUDEventListner::describe(Type<HUDEventListner>& t) {
    t.field("gameButtons", &HUDEventListner::gameButtons)
        .field("playBtn", &HUDEventListner::playBtn)
        .field("ControlsPanel", &HUDEventListner::ControlsPanel)
        .field("countdownPanel", &HUDEventListner::countdownPanel)
        .field("objectiveTxt", &HUDEventListner::objectiveTxt)
        .method<&HUDEventListner::Press_Pause>("Press_Pause")
        .method<&HUDEventListner::Press_Settings>("Press_Settings")
        .method<&HUDEventListner::Press_Play>("Press_Play")
        .method<&HUDEventListner::EnableCountdown>("EnableCountdown")
        .method<&HUDEventListner::SetObjectiveTxt>("SetObjectiveTxt")
        .method<&HUDEventListner::Press_Left>("Press_Left")
        .method<&HUDEventListner::Press_Right>("Press_Right")
        .method<&HUDEventListner::Release_SteerArrow>("Release_SteerArrow")
        .method<&HUDEventListner::DestroyHud>("DestroyHud");
}

void HUDEventListner::OnEnable() {
    Toolbox::Set_HudEventListner(this);
}

void HUDEventListner::Update() {
    GameObject* buttons = gameButtons.get();
    if (!buttons) return;
    GameplayScript* runner = Toolbox::GameplayScript();
    // While something is being played: an activity, or a level of the kids world.
    const bool running = runner && (runner->IsActivityRunning() || runner->curLevelHandler);
    if (buttons->activeSelf() != running) buttons->SetActive(running);
}

void HUDEventListner::Press_Pause() {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes);
    if (GameManager* gm = Toolbox::GameManager()) gm->Instantiate_PauseMenu();
}

void HUDEventListner::Press_Settings() {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes);
    if (GameManager* gm = Toolbox::GameManager()) gm->InstantiateSettingsMenu();
}

void HUDEventListner::Press_Play() {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->popup);
    if (GameObject* b = playBtn.get()) b->SetActive(false);
    if (GameObject* c = ControlsPanel.get()) c->SetActive(true);
    // The countdown is over: its panel would otherwise cover the level for good.
    if (GameObject* c = countdownPanel.get()) c->SetActive(false);
    runCar = true;
}

void HUDEventListner::EnableCountdown() {
    if (GameObject* c = countdownPanel.get()) c->SetActive(true);
    Invoke("Press_Play", 5.0f);
}

void HUDEventListner::SetObjectiveTxt(std::string _val) {
    if (Text* t = objectiveTxt.get()) t->SetText(std::move(_val));
}

void HUDEventListner::Press_Left() {
    steerCar = -1;
}
void HUDEventListner::Press_Right() {
    steerCar = 1;
}
void HUDEventListner::Release_SteerArrow() {
    steerCar = 0;
}
void HUDEventListner::DestroyHud() {
    Destroy(gameObject());
}

}  // namespace tamsolo

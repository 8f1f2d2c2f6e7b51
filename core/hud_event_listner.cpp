/*
 * Keeps the in-game overlay in step with what is being played. Update asks the GameplayScript what
 * runs and switches the buttons and the item count to match, while LevelHandler supplies the
 * objective text and the count itself. The play and steering handlers move nothing themselves:
 * they write runCar and steerCar, which belong to the world and not to this component, and
 * LevelHandler clears runCar when a level ends.
 */
#include "core/hud_event_listner.h"

#include <algorithm>
#include <string>

#include "audio/sound_manager.h"
#include "core/game_manager.h"
#include "core/gameplay_script.h"
#include "core/toolbox.h"
#include "platform/engine/reflection.h"
#include "platform/engine/world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace tamsolo {

// EnableCountdown names Press_Play by string, so renaming that method means changing both places.
void HUDEventListner::describe(Type<HUDEventListner>& t) {
    t.field("gameButtons", &HUDEventListner::gameButtons)
        .field("playBtn", &HUDEventListner::playBtn)
        .field("ControlsPanel", &HUDEventListner::ControlsPanel)
        .field("countdownPanel", &HUDEventListner::countdownPanel)
        .field("objectiveTxt", &HUDEventListner::objectiveTxt)
        .field("itemsLeft", &HUDEventListner::itemsLeft)
        .field("itemsLeftImg", &HUDEventListner::itemsLeftImg)
        .field("itemsLeftTxt", &HUDEventListner::itemsLeftTxt)
        .field("keepClear", &HUDEventListner::keepClear)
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

// There is no matching removal on disable: GameplayScript::EnableHud looks the hidden display up
// through Toolbox to switch it on again.
void HUDEventListner::OnEnable() {
    Toolbox::Set_HudEventListner(this);
}

void HUDEventListner::Update() {
    GameObject* buttons = gameButtons.get();
    // This return also skips the item count below, so the count is only switched when gameButtons
    // is set.
    if (!buttons) return;
    GameplayScript* runner = Toolbox::GameplayScript();
    // While something is being played: an activity, or a level of the kids world.
    const bool running = runner && (runner->IsActivityRunning() || runner->curLevelHandler);
    // SetActive is called only on a change. With an activity and no level, the buttons are on and
    // the count is off.
    if (buttons->activeSelf() != running) buttons->SetActive(running);
    // The count belongs to a level; an activity has none.
    if (GameObject* count = itemsLeft.get()) {
        const bool level = runner && runner->curLevelHandler;
        if (count->activeSelf() != level) count->SetActive(level);
    }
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
    // The countdown ends by pressing play itself after five seconds, which also hides the panel
    // shown here.
    Invoke("Press_Play", 5.0f);
}

void HUDEventListner::SetObjectiveTxt(std::string _val) {
    if (Text* t = objectiveTxt.get()) t->SetText(std::move(_val));
}

// -1 is left, 1 is right and 0 is straight on. The last event wins: left followed by right gives
// 1, and a release gives 0 whichever arrow it came from.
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

void HUDEventListner::SetItemsLeft(const SpriteRenderer* item, int left) {
    // The score can pass the requirement: 5 needed and 6 scored arrives as -1 and is shown as 0.
    if (Text* t = itemsLeftTxt.get()) t->SetText(std::to_string(std::max(0, left)));
    if (Image* picture = itemsLeftImg.get()) {
        picture->SetSprite(item ? item->sprite() : nullptr);
        // Zero alpha makes the image invisible when there is no item, as clearing the sprite alone
        // would leave its colour in place.
        picture->SetColor(item ? item->color() : Color(1, 1, 1, 0));
    }
}

// Parts are tested by their rectangle alone; whether their object is switched on is not looked at.
bool HUDEventListner::Covers(const Rect& screen) const {
    for (const auto& part : keepClear) {
        const RectTransform* rt = part.get();
        if (!rt) continue;
        const Rect overlap = rt->WorldRect().Intersect(screen);
        // Both sides must be positive, so touching edges do not count: a part ending at x = 100
        // and a rectangle starting there overlap by a width of 0.
        if (overlap.width > 0 && overlap.height > 0) return true;
    }
    return false;
}

}  // namespace tamsolo

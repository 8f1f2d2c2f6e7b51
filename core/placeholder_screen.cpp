/*
 * Gives a screen two ways out: closing destroys its game object, and going home asks the game
 * manager for the main scene.
 */
#include "core/placeholder_screen.h"

#include "audio/sound_manager.h"
#include "core/constants.h"
#include "core/game_manager.h"
#include "core/toolbox.h"
#include "platform/engine/reflection.h"
#include "platform/engine/world.h"

namespace tamsolo {

void PlaceholderScreen::describe(Type<PlaceholderScreen>& t) {
    t.method<&PlaceholderScreen::OnPress_Close>("OnPress_Close")
        .method<&PlaceholderScreen::OnPress_Home>("OnPress_Home");
}

void PlaceholderScreen::OnPress_Close() {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressNo);
    // Closing does not depend on the sound manager being there.
    Destroy(gameObject());
}

void PlaceholderScreen::OnPress_Home() {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes);
    // The screen is not destroyed here; without a game manager the press only sounds.
    if (GameManager* gm = Toolbox::GameManager()) gm->LoadScene(Constants::main_SceneID, true, 0);
}

}  // namespace tamsolo

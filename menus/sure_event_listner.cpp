/*
 * Runs a yes/no dialog in which the back key counts as no; yes starts the progress over and moves
 * the menu sequence on, and either answer destroys the dialog.
 */
#include "menus/sure_event_listner.h"

#include "core/back_key.h"
#include "menus/menu_handler.h"
#include "persistence/progress.h"
#include "platform/engine/reflection.h"
#include "platform/engine/world.h"

namespace tamsolo {

void SureEventListner::describe(Type<SureEventListner>& t) {
    t.method<&SureEventListner::Press_YesButton>("Press_YesButton")
        .method<&SureEventListner::Press_NoButton>("Press_NoButton");
}

void SureEventListner::OnEnable() {
    BackKey::Push(this);
}
void SureEventListner::OnDisable() {
    BackKey::Remove(this);
}
void SureEventListner::Update() {
    if (BackKey::PressedFor(this)) Press_NoButton();
}

void SureEventListner::Press_YesButton() {
    // A second press before the pending destruction takes effect would otherwise move the sequence
    // on twice.
    if (gameObject()->IsDestroyPending()) return;
    Progress::Current().StartOver();
    if (MenuHandler* handler = MenuHandler::Find()) handler->ForwardButton();
    Destroy(gameObject());
}

void SureEventListner::Press_NoButton() {
    Destroy(gameObject());
}

}  // namespace tamsolo

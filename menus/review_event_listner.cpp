/*
 * Asks for a review and sends a grown-up to the store through the parental gate. The popup closes
 * as soon as the button is pressed, without waiting for the gate's answer. Closing it, by button
 * or back key, marks nothing as rated.
 */
#include "menus/review_event_listner.h"

#include "core/back_key.h"
#include "core/constants.h"
#include "core/game_manager.h"
#include "menus/screen_sound.h"
#include "persistence/db.h"
#include "persistence/progress.h"
#include "platform/engine/reflection.h"
#include "platform/engine/world.h"
#include "platform/services/application.h"

namespace tamsolo {

void ReviewEventListner::describe(Type<ReviewEventListner>& t) {
    t.field("voice", &ReviewEventListner::voice)
        .method<&ReviewEventListner::onPressReview>("onPressReview")
        .method<&ReviewEventListner::OnPress_Close>("OnPress_Close");
}

void ReviewEventListner::OnEnable() {
    BackKey::Push(this);
}
void ReviewEventListner::OnDisable() {
    BackKey::Remove(this);
}
void ReviewEventListner::Start() {
    PlayOpeningSound(voice, gameObject());
}
void ReviewEventListner::Update() {
    if (BackKey::PressedFor(this)) OnPress_Close();
}

void ReviewEventListner::onPressReview() {
    GameManager* gm = Toolbox::GameManager();
    if (gm) {
        // The press is counted here, whether or not the gate is passed afterwards.
        gm->Analytics_Design("Review-Pressed");
        // The store is for a grown-up: the gate stands in front of it, as before every link out.
        gm->InstantiatePopup_ParentCheck([] {
            // The callback captures nothing, because this popup may be gone when it runs. The
            // rating is marked on the way to the store, not on proof of a review.
            Application::OpenURL(Constants::appLink);
            Progress::Current().MarkRated();
        });
    }
    OnPress_Close();
}

void ReviewEventListner::OnPress_Close() {
    Destroy(gameObject());
}

}  // namespace tamsolo

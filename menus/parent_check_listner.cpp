#include "menus/parent_check_listner.h"

#include "audio/sound_manager.h"
#include "core/game_manager.h"
#include "core/toolbox.h"
#include "platform/engine/reflection.h"
#include "platform/engine/world.h"

namespace tamsolo {

void ParentCheckListner::describe(Type<ParentCheckListner>& t) {
    t.field("bg", &ParentCheckListner::bg)
        .field("voice", &ParentCheckListner::voice)
        .method<&ParentCheckListner::OnSwipe>("OnSwipe")
        .method<&ParentCheckListner::SwipeCompleteAction>("SwipeCompleteAction")
        .method<&ParentCheckListner::OnPressClose>("OnPressClose");
}

void ParentCheckListner::Start() {
    if (SoundManager* sound = Toolbox::Soundmanager()) {
        sound->PlaySound(sound->popup);
        if (voice) sound->QueueVoiceover(voice, gameObject());
    }
}

void ParentCheckListner::SetGatedAction(std::function<void()> action) {
    action_ = std::move(action);
}

void ParentCheckListner::OnSwipe(float _val) {
    if (_val < SwipeEnd || swipeActionComplete) return;
    if (GameObject* back = bg.get()) back->SetActive(false);
    swipeActionComplete = true;
    SwipeCompleteAction();
}

void ParentCheckListner::SwipeCompleteAction() {
    if (GameManager* gm = Toolbox::GameManager()) gm->Analytics_Design("ParentAutentication. Swipe Success!");
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->ding);
    if (auto action = std::move(action_)) action();
    Destroy(gameObject());
}

void ParentCheckListner::OnPressClose() {
    if (GameManager* gm = Toolbox::GameManager()) gm->Analytics_Design("ParentAutentication Clsoed!");
    Destroy(gameObject());
}

}  // namespace tamsolo

/*
 * Shared steps that activity screens call from their own entry points: timed voice lines and
 * reveals, rewards, the press pulse and the two ways of leaving. The routines wait first and look
 * up the sound manager or unwrap their Ref afterwards, so what has gone by then is skipped.
 * Granting a sticker is kept apart from showing it, which lets the grant happen before a delay.
 * Both ways of leaving ignore an activity whose destruction is already pending.
 */
#include "activities/activity_frame.h"

#include "activities/next_activity_handler.h"
#include "audio/sound_manager.h"
#include "core/activity_completion.h"
#include "core/game_manager.h"
#include "core/gameplay_script.h"
#include "core/toolbox.h"
#include "platform/engine/world.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace tamsolo {

Routine ActivityFrame::PlayVoiceoverAfterTime(Clip clip, float sec) {
    co_await WaitForSeconds{sec};
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlayVoiceover(std::move(clip));
}

Routine ActivityFrame::QueueVoiceoverAfterTime(Clip clip, float sec, Ref<GameObject> owner) {
    co_await WaitForSeconds{sec};
    SoundManager* sound = Toolbox::Soundmanager();
    // The owner is tested after the wait: if it has gone by then, the line is dropped rather than
    // queued under nobody.
    if (sound && owner) sound->QueueVoiceover(std::move(clip), owner.get());
}

Routine ActivityFrame::EnableObjAfterDelay(Ref<GameObject> obj, float sec,
                                           std::function<void()> beforeShowing) {
    co_await WaitForSeconds{sec};
    // Runs while the object is still in its earlier state, so it can prepare what is about to
    // appear, and it runs even when the object has gone.
    if (beforeShowing) beforeShowing();
    if (GameObject* o = obj.get()) o->SetActive(true);
}

Routine ActivityFrame::EnableButtonAfterDelay(Ref<Button> button, float sec) {
    co_await WaitForSeconds{sec};
    if (Button* b = button.get()) b->SetInteractable(true);
}

void ActivityFrame::ShowReward(GameObject* from) {
    ShowGrantedReward(ActivityCompletion::GrantSticker(from), from);
}

void ActivityFrame::ShowGrantedReward(int kind, GameObject* from) {
    GameManager* gm = Toolbox::GameManager();
    GameObject* popup = gm ? gm->Instantiate_Reward() : nullptr;
    if (!popup) return;
    // The popup's component is reached by name, so these strings must match the names it is
    // registered under, odd spelling included.
    CallBoundMethod(popup, "RewardListner", "Granted", MethodArg(kind));
    if (from) CallBoundMethod(popup, "RewardListner", "FlyFrom", MethodArg(Ref<Object>(from)));
}

Routine ActivityFrame::ShowRewardAfterTime(float sec, Ref<GameObject> from) {
    // Before the first wait: this part runs when the routine starts, so the grant outlives the routine.
    const int kind = ActivityCompletion::GrantSticker(from.get());
    co_await WaitForSeconds{sec};
    // The origin is read again after the wait; if it has gone, the reward still appears, just
    // without FlyFrom.
    ShowGrantedReward(kind, from.get());
}

void ActivityFrame::SetRandomBackground(Image* bgImage) {
    GameManager* gm = Toolbox::GameManager();
    if (!bgImage || !gm) return;
    if (auto picture = gm->GetRandomBGImage()) bgImage->SetSprite(std::move(picture));
}

void ActivityFrame::PlayTitleSound(Component& owner, Clip titleSound, float titleSoundDelay) {
    owner.StartCoroutine(
        QueueVoiceoverAfterTime(std::move(titleSound), titleSoundDelay, Ref<GameObject>(owner.gameObject())));
}

void ActivityFrame::PlaySuccessSound(Component& owner, Clip successSound, float successSoundDelay,
                                     float extraDelay) {
    Clip clip = std::move(successSound);
    if (!clip) {
        // The random clip is drawn now, not when the delay ends.
        if (SoundManager* sound = Toolbox::Soundmanager()) clip = sound->Get_RandomSuccessSound();
    }
    owner.StartCoroutine(PlayVoiceoverAfterTime(std::move(clip), successSoundDelay + extraDelay));
}

void ActivityFrame::Tween(GameObject* obj, float duration) {
    if (!obj) return;
    ::tamsolo::Tween::Cancel(obj);
    // A cancelled pulse can leave the object at, say, 1.13; without this reset the new pulse would
    // start from there and return to it.
    obj->transform()->SetLocalScale(glm::vec3(1));
    ::tamsolo::Tween::Scale(obj, glm::vec3(1.2f), duration).SetEase(Ease::InOutExpo).SetLoopPingPong(1);
}

float ActivityFrame::CanvasScale(const Transform* onCanvas) {
    Canvas* canvas = onCanvas ? onCanvas->gameObject()->GetComponentInParent<Canvas>() : nullptr;
    // A nested canvas is swapped for its root, whose scale factor is the one used.
    if (canvas) canvas = canvas->rootCanvas();
    return canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
}

void ActivityFrame::EndActivity(GameObject* activity, Clip SoundManager::*pressSound) {
    // A second press in the frame the activity goes is not a second leave.
    if (!activity || activity->IsDestroyPending()) return;
    SoundManager* sound = Toolbox::Soundmanager();
    // The caller names a member of SoundManager, and it is read here from the live manager, so
    // callers need no null check of their own.
    if (sound) sound->PlaySound(sound->*pressSound);
    if (GameplayScript* runner = Toolbox::GameplayScript()) {
        // The runner takes over the rest of the leaving, hence the return before the fallback
        // below.
        runner->EndActivity(activity);
        return;
    }
    // Without a runner (a screen spawned on its own) the activity still stops speaking and goes.
    if (sound) sound->StopVoiceover();
    Destroy(activity);
}

void ActivityFrame::CompleteActivity(GameObject* activity) {
    if (!activity || activity->IsDestroyPending()) return;
    SoundManager* sound = Toolbox::Soundmanager();
    if (sound) {
        sound->PlaySound(sound->buttonPressYes);
        sound->StopVoiceover();
    }
    if (auto* handler = activity->GetComponent<NextActivityHandler>()) {
        std::shared_ptr<Template> next = handler->NextActivity();
        if (!next) {
            if (GameManager* gm = Toolbox::GameManager())
                gm->Log_ImplementationError("NextActivityHandler names no activity");
        } else if (GameplayScript* runner = Toolbox::GameplayScript()) {
            runner->StartActivity(std::move(next));
        }
    }
    // Reached in each case above: with no handler, no next activity or no runner, the finished
    // activity still goes.
    Destroy(activity);
}

}  // namespace tamsolo

#include "activities/idle_reprompt.h"

#include "audio/sound_manager.h"
#include "core/toolbox.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"

namespace tamsolo {

void IdleReprompt::describe(Type<IdleReprompt>& t) {
    t.field("instruction", &IdleReprompt::instruction)
        .field("hint", &IdleReprompt::hint)
        .field("onPrompt", &IdleReprompt::onPrompt)
        .field("doneWhenShown", &IdleReprompt::doneWhenShown)
        .field("idleSeconds", &IdleReprompt::idleSeconds)
        .field("maxPrompts", &IdleReprompt::maxPrompts)
        .field("pulseScale", &IdleReprompt::pulseScale)
        .field("pulseSeconds", &IdleReprompt::pulseSeconds)
        .method<&IdleReprompt::Prompt>("Prompt");
}

void IdleReprompt::Update() {
    if (Input::touchCount() > 0 || Input::GetMouseButton(0) || Input::anyKeyDown()) {
        idle_ = 0;
        prompts_ = 0;
        return;
    }
    if (GameObject* done = doneWhenShown.get(); done && done->activeInHierarchy()) return;
    // A hint that cannot be used now (hidden, or a button already pressed) has nothing to point at.
    if (GameObject* h = hint.get()) {
        if (!h->activeInHierarchy()) return;
        if (Button* press = h->GetComponent<Button>(); press && !press->IsInteractable()) return;
    }
    SoundManager* sound = Toolbox::Soundmanager();
    // A child listening to a line is not idle.
    if (sound && sound->voiceoverAudio && sound->voiceoverAudio->isPlaying()) {
        idle_ = 0;
        return;
    }
    if (prompts_ >= maxPrompts) return;
    idle_ += Time::deltaTime();
    if (idle_ < idleSeconds) return;
    idle_ = 0;
    ++prompts_;
    Prompt();
}

void IdleReprompt::Prompt() {
    if (SoundManager* sound = Toolbox::Soundmanager(); sound && instruction)
        sound->QueueVoiceover(instruction, gameObject());  // a line of its own: it waits its turn
    if (GameObject* h = hint.get()) {
        // Around the hint's own scale, taken before any pulse of ours could have changed it.
        if (!hintScale_) hintScale_ = h->transform()->localScale();
        Tween::Cancel(h);
        h->transform()->SetLocalScale(*hintScale_);
        Tween::Scale(h, *hintScale_ * glm::vec3(pulseScale, pulseScale, 1), pulseSeconds)
            .SetEase(Ease::InOutSine)
            .SetLoopPingPong(2);
    }
    onPrompt.Invoke();
}

}  // namespace tamsolo

#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <optional>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace tamsolo {

/// A gentle re-prompt for a child who has stopped: after `idleSeconds` without a touch, a click or a key
/// inside the activity, its instruction is said again and the hint pulses. It does so at most
/// `maxPrompts` times, then stays quiet until the child touches the screen, which starts it over.
/// The clock stands still while a voice-over plays, while the game is paused (scaled time), once
/// `doneWhenShown` shows (the activity is done) and while the hint is hidden or cannot be pressed.
class IdleReprompt : public Component {
public:
    static void describe(Type<IdleReprompt>& t);

    std::shared_ptr<AudioClip> instruction;
    /// Pulses at each prompt; nothing pulses when empty.
    Ref<GameObject> hint;
    /// What else a prompt does (a screen's own way of pointing at what to do).
    Event onPrompt;
    Ref<GameObject> doneWhenShown;
    float idleSeconds = 10;
    int maxPrompts = 2;
    /// The pulse: up to this scale and back, twice.
    float pulseScale = 1.25f;
    float pulseSeconds = 0.3f;

    void Update() override;

    /// Says the instruction again and pulses the hint (what the idle clock does when it runs out).
    void Prompt();
    int promptsGiven() const { return prompts_; }

private:
    float idle_ = 0;
    int prompts_ = 0;
    std::optional<glm::vec3> hintScale_;
};

}  // namespace tamsolo

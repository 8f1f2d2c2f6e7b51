#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"

namespace tamsolo {

/// Small actions for buttons and animation events.
class CommonOnClickEvents : public Component {
public:
    static void describe(Type<CommonOnClickEvents>& t);

    /// Plays `clip` as a sound effect.
    void PlaySound(std::shared_ptr<AudioClip> clip);
    /// Removes its own object after `time` seconds.
    void DestroyAfterDelay(float time);
};

}  // namespace tamsolo

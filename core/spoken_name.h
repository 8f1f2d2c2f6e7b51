#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"

namespace tamsolo {

class GameObject;

/// The name a pressable thing is called by, said when the keys' focus lands on it, so a child who cannot
/// read hears where the focus is. A screen's component on that thing (a menu cell) gives it.
class SpokenName {
public:
    virtual ~SpokenName() = default;
    /// The clip of the name; none when it has no name to say.
    virtual std::shared_ptr<AudioClip> spokenName() const = 0;

    /// Says the name of `target`, given by a component on it or on the nearest object above it that has
    /// one (the focus's listener).
    static void Say(GameObject& target);
};

}  // namespace tamsolo

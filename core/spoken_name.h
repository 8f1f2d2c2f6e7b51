#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"

namespace tamsolo {

class GameObject;

/// The name a pressable thing is called by: said when the keys' focus lands on it, so a child who cannot
/// read hears where the focus is.
class SpokenName : public Component {
public:
    static void describe(Type<SpokenName>& t);

    std::shared_ptr<AudioClip> clip;

    /// Gives `target` its spoken name (or takes it away with no clip).
    static void Set(GameObject& target, std::shared_ptr<AudioClip> clip);
    /// Says the name of `target`, when it has one; the focus's listener.
    static void Say(GameObject& target);
};

}  // namespace tamsolo

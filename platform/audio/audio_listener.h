#pragma once

#include "platform/engine/component.h"

namespace tamsolo {

/// The ears of the scene: the global volume over every source of the current audio device. The
/// component marks where a scene places them (its camera); the volume is one for the whole app.
class AudioListener : public Component {
public:
    /// Gain 0..1 over all sound; 0 silences every source while they go on playing.
    static float volume();
    static void SetVolume(float value);
};

}  // namespace tamsolo

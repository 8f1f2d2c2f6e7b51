#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"

namespace tamsolo {

/// Speaks one line each time its screen opens, for screens a child cannot read.
class SpokenLine : public Component {
public:
    static void describe(Type<SpokenLine>& t);

    std::shared_ptr<AudioClip> clip;

    void OnEnable() override;
};

}  // namespace tamsolo

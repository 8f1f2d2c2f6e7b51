#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"

namespace tamsolo {

/// The calm screen at the end of the day's time (the daily limit puts it up): a goodbye spoken once, no
/// way on for the child, and the grown-ups' gate, which lifts the limit for the rest of the day. It takes
/// the back key, so that nothing behind it opens.
class RestScreenListner : public Component {
public:
    static void describe(Type<RestScreenListner>& t);

    std::shared_ptr<AudioClip> voice;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void OnPress_GrownUps();
};

}  // namespace tamsolo

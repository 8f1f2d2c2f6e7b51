#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"

namespace tamsolo {

/// The quit dialog: yes ends the app (the record is saved on the way out), no or the back key closes it.
class QuitGameEventListner : public Component {
public:
    static void describe(Type<QuitGameEventListner>& t);

    /// The question spoken.
    std::shared_ptr<AudioClip> voice;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void OnPress_Yes();
    void OnPress_No();
};

}  // namespace tamsolo

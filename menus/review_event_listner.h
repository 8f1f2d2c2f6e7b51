#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"

namespace tamsolo {

/// The review popup: a press on rate leads a grown-up (through the parental gate) to the store page;
/// close only closes.
class ReviewEventListner : public Component {
public:
    static void describe(Type<ReviewEventListner>& t);

    std::shared_ptr<AudioClip> voice;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void onPressReview();
    void OnPress_Close();
};

}  // namespace tamsolo

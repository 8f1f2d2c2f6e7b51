#pragma once

#include <functional>
#include <memory>

#include "core/gated_action.h"
#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"

namespace tamsolo {

/// The parental gate in front of every action meant for a grown-up: the action runs only once the
/// gate's swipe control has been slid to its end (a value of 120), and never when the gate is closed.
class ParentCheckListner : public Component, public GatedActionReceiver {
public:
    static void describe(Type<ParentCheckListner>& t);

    static constexpr float SwipeEnd = 120.0f;

    bool swipeActionComplete = false;
    /// The gate's background; hidden once the swipe completes.
    Ref<GameObject> bg;
    /// Asks the child to fetch a grown-up.
    std::shared_ptr<AudioClip> voice;

    void Start() override;
    void SetGatedAction(std::function<void()> action) override;

    void OnSwipe(float _val);
    void SwipeCompleteAction();
    void OnPressClose();

private:
    std::function<void()> action_;
};

}  // namespace tamsolo

#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace tamsolo {

class TracingActivity;

/// Helps a young child find the way on a tracing screen: a ring pulses gently on the point to reach and
/// an arrow beside it points towards the one after. It only reads the tracing's progress, so the rules of
/// the tracing stay as they are. Once the figure is done both go, and the dots too when asked, so that
/// the coloured figure shows.
class TracingGuide : public Component {
public:
    static void describe(Type<TracingGuide>& t);

    Ref<TracingActivity> activity;
    Ref<GameObject> hint;
    Ref<GameObject> arrow;
    /// The ring grows to this scale and back, `pulseDuration` seconds each way.
    float pulseScale = 1.2f;
    float pulseDuration = 0.6f;
    /// How far from the point's centre the arrow sits (units of its parent: canvas units).
    float arrowDistance = 100;
    bool hidePointsWhenDone = false;

    /// A touch that lands on a point other than the one to reach (or the one just reached) wobbles the
    /// ring with a soft sound; the tracing itself takes no notice.
    std::shared_ptr<AudioClip> wrongSound;
    float wobbleDistance = 16;
    float wobbleSeconds = 0.4f;

    void LateUpdate() override;
    /// Shakes the ring from side to side (what a wrong point does).
    void Wobble();
    /// A bigger pulse of the ring, twice, for a child who has stopped; the gentle pulse then goes on.
    void Nudge();
    float nudgeScale = 1.6f;

private:
    void Show(int index);
    void Hide();

    /// Whether the touch that began this frame went to a wrong point.
    bool IsWrongTouch(int index) const;

    int shownIndex_ = -1;
    float wobbleOffset_ = 0;
};

}  // namespace tamsolo

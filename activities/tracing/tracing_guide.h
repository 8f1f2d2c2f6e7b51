#pragma once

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

    void LateUpdate() override;
    /// A bigger pulse of the ring, twice, for a child who has stopped; the gentle pulse then goes on.
    void Nudge();
    float nudgeScale = 1.6f;

private:
    void Show(int index);
    void Hide();

    int shownIndex_ = -1;
};

}  // namespace tamsolo

#include "activities/tracing/tracing_guide.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "activities/activity_frame.h"
#include "activities/tracing/tracing_activity.h"
#include "audio/sound_manager.h"
#include "core/toolbox.h"
#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"
#include "platform/tween/tween.h"

namespace tamsolo {

void TracingGuide::describe(Type<TracingGuide>& t) {
    t.field("activity", &TracingGuide::activity)
        .field("hint", &TracingGuide::hint)
        .field("arrow", &TracingGuide::arrow)
        .field("pulseScale", &TracingGuide::pulseScale)
        .field("pulseDuration", &TracingGuide::pulseDuration)
        .field("arrowDistance", &TracingGuide::arrowDistance)
        .field("hidePointsWhenDone", &TracingGuide::hidePointsWhenDone)
        .field("nudgeScale", &TracingGuide::nudgeScale)
        .field("wrongSound", &TracingGuide::wrongSound)
        .field("wobbleDistance", &TracingGuide::wobbleDistance)
        .field("wobbleSeconds", &TracingGuide::wobbleSeconds)
        .method<&TracingGuide::Wobble>("Wobble")
        .method<&TracingGuide::Nudge>("Nudge");
}

void TracingGuide::LateUpdate() {
    TracingActivity* tracing = activity.get();
    Transform* points = tracing ? tracing->pointsParent.get() : nullptr;
    if (points && tracing->complete && hidePointsWhenDone && points->gameObject()->activeSelf())
        points->gameObject()->SetActive(false);
    if (!points || tracing->complete || tracing->curIndex < 0 || tracing->curIndex >= points->childCount()) {
        Hide();
        return;
    }
    // Judged before Show takes the new index: a touch that reached the point moved it on this frame. The
    // hidden dots of level 3 cannot be touched wrongly.
    const bool wrong =
        tracing->level() != 3 && tracing->curIndex == shownIndex_ && IsWrongTouch(tracing->curIndex);
    // Placed again every frame: a resized screen moves the points.
    Show(tracing->curIndex);
    if (wrong) {
        ++tracing->mistakes;
        Wobble();
    }
}

bool TracingGuide::IsWrongTouch(int index) const {
    // Only the frame in which the first finger lands is judged; a finger sliding over other points
    // while tracing never counts as wrong.
    if (Input::touchCount() == 0 || Input::GetTouch(0).phase != TouchPhase::Began) return false;
    Transform* points = activity->pointsParent.get();
    const glm::vec3 at(Input::GetTouch(0).position, 0);
    const float scale = ActivityFrame::CanvasScale(points);
    // Positions are in screen pixels, so dividing by the canvas scale gives canvas units. At scale
    // 2, a touch 90 pixels away is 45 units off and reaches the point; at 100 pixels it is exactly
    // 50 and does not.
    auto reaches = [&](int i) {
        return glm::length(at - points->GetChild(i)->position()) / scale < TracingActivity::kReachDistance;
    };
    // Going on from the point just reached is right, and so is a later point lying on the current one.
    if (reaches(index) || (index > 0 && reaches(index - 1))) return false;
    for (int i = 0; i < points->childCount(); ++i) {
        if (i != index && reaches(i)) return true;
    }
    // A touch that lands on no point at all is not a mistake.
    return false;
}

void TracingGuide::Wobble() {
    // The sound needs no ring, so it is played before the test that may return.
    if (SoundManager* sound = Toolbox::Soundmanager(); sound && wrongSound) sound->PlaySound(wrongSound);
    GameObject* ring = hint.get();
    if (!ring || !ring->activeSelf()) return;
    // Three swings from side to side, dying away; Show adds the offset where it places the ring.
    Tween::Value(ring, 0, 1, wobbleSeconds, [self = Ref<TracingGuide>(this)](float t) {
        // The sine runs through three full periods as t goes from 0 to 1, and (1 - t) brings the
        // offset back to zero. With a distance of 16, t = 1/12 gives 16 * 1 * 11/12, about 14.7.
        if (TracingGuide* guide = self.get())
            guide->wobbleOffset_ = guide->wobbleDistance * std::sin(t * 6 * 3.14159265f) * (1 - t);
    });
}

void TracingGuide::Show(int index) {
    Transform* points = activity->pointsParent.get();
    const glm::vec3 at = points->GetChild(index)->position();
    const int level = activity->level();
    // The ring shows the way at the first level only; the arrow at the first, and at the second for the
    // start.
    GameObject* ring = hint.get();
    if (ring && level != 1) {
        ring->SetActive(false);
        ring = nullptr;
    }
    if (ring) {
        ring->SetActive(true);
        ring->transform()->SetPosition(at);
        if (wobbleOffset_ != 0)
            ring->transform()->SetLocalPosition(ring->transform()->localPosition() +
                                                glm::vec3(wobbleOffset_, 0, 0));
        if (index != shownIndex_) {
            Tween::Cancel(ring);
            wobbleOffset_ = 0;
            ring->transform()->SetLocalScale(glm::vec3(1));
            Tween::Scale(ring, glm::vec3(pulseScale, pulseScale, 1), pulseDuration)
                .SetEase(Ease::InOutSine)
                .SetLoopPingPong(-1);
        }
    }
    shownIndex_ = index;

    GameObject* pointer = arrow.get();
    if (!pointer) return;
    Transform* parent = pointer->transform()->parent();
    if (index + 1 >= points->childCount() || !parent || level == 3 || (level == 2 && index > 0)) {
        pointer->SetActive(false);
        return;
    }
    // Directions in the arrow's parent space, so the distance is in canvas units on any screen.
    const glm::vec3 from = parent->InverseTransformPoint(at);
    const glm::vec3 to = parent->InverseTransformPoint(points->GetChild(index + 1)->position());
    glm::vec2 way(to.x - from.x, to.y - from.y);
    // The next stroke may begin where this one ends: no way to show.
    if (glm::length(way) < 1.0f) {
        pointer->SetActive(false);
        return;
    }
    way = glm::normalize(way);
    pointer->SetActive(true);
    pointer->transform()->SetLocalPosition(
        glm::vec3(from.x + way.x * arrowDistance, from.y + way.y * arrowDistance, 0));
    const float degrees = std::atan2(way.y, way.x) * 57.29578f;
    pointer->transform()->SetLocalEulerAngles(glm::vec3(0, 0, degrees));
}

void TracingGuide::Nudge() {
    GameObject* ring = hint.get();
    if (!ring || !ring->activeSelf()) return;
    // Stops the endless pulse, which would otherwise drive the same scale as the nudge.
    Tween::Cancel(ring);
    wobbleOffset_ = 0;
    ring->transform()->SetLocalScale(glm::vec3(1));
    Tween::Scale(ring, glm::vec3(nudgeScale, nudgeScale, 1), pulseDuration / 2)
        .SetEase(Ease::InOutSine)
        .SetLoopPingPong(2)
        .OnComplete([self = Ref<TracingGuide>(this)] {
            // The next LateUpdate starts the gentle pulse again.
            if (TracingGuide* guide = self.get()) guide->shownIndex_ = -1;
        });
}

void TracingGuide::Hide() {
    if (GameObject* ring = hint.get(); ring && ring->activeSelf()) {
        Tween::Cancel(ring);
        wobbleOffset_ = 0;
        ring->SetActive(false);
    }
    if (GameObject* pointer = arrow.get(); pointer && pointer->activeSelf()) pointer->SetActive(false);
    // Forgets the point, so that showing the same index again restarts the pulse cancelled above.
    shownIndex_ = -1;
}

}  // namespace tamsolo

/*
 * Adds up frame time and deactivates its own game object once the sum reaches the limit; enabling
 * it again restarts the count from zero.
 */
#include "visuals/timely_disable_render.h"

#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time.h"

namespace tamsolo {

void TimelyDisableRender::describe(Type<TimelyDisableRender>& t) {
    t.field("disableTime", &TimelyDisableRender::disableTime);
}

void TimelyDisableRender::Update() {
    time += Time::deltaTime();
    if (disableTime <= time) gameObject()->SetActive(false);
}

}  // namespace tamsolo

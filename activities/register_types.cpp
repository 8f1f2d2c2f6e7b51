/*
 * Registers three activity components by name, then calls RegisterActivityKinds for the rest; the
 * static flag makes each call after the first return at once.
 */
#include "activities/register_types.h"

#include "activities/idle_reprompt.h"
#include "activities/next_activity_handler.h"
#include "activities/picture_question.h"

namespace tamsolo {

void RegisterActivitiesTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterType<NextActivityHandler>("NextActivityHandler");
    RegisterType<IdleReprompt>("IdleReprompt");
    RegisterType<PictureQuestion>("PictureQuestion");
    RegisterActivityKinds();
}

}  // namespace tamsolo

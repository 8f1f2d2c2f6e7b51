#include "activities/register_types.h"

#include "activities/next_activity_handler.h"
#include "activities/tracing_activity.h"
#include "activities/tracing_guide.h"

namespace tamsolo {

void RegisterActivitiesTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterType<NextActivityHandler>("NextActivityHandler");
    RegisterType<TracingActivity>("TracingActivity");
    RegisterType<TracingGuide>("TracingGuide");
}

}  // namespace tamsolo

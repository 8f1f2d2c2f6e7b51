#include "activities/register_types.h"

#include "activities/next_activity_handler.h"
#include "activities/tracing/register_tracing.h"

namespace tamsolo {

void RegisterActivitiesTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterType<NextActivityHandler>("NextActivityHandler");
    // One line per activity kind.
    RegisterTracingTypes();
}

}  // namespace tamsolo

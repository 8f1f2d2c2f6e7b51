/*
 * Enters the tracing activity and its guide in the type registry, each under its class name.
 */
#include "activities/tracing/register_tracing.h"

#include "activities/tracing/tracing_activity.h"
#include "activities/tracing/tracing_guide.h"

namespace tamsolo {

void RegisterTracingTypes() {
    RegisterType<TracingActivity>("TracingActivity");
    RegisterType<TracingGuide>("TracingGuide");
}

}  // namespace tamsolo

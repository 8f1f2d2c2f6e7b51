/*
 * Registers the counting component under the name "CountingActivity", for templates to use.
 */
#include "activities/counting/register_counting.h"

#include "activities/counting/counting_activity.h"

namespace tamsolo {

void RegisterCountingTypes() {
    RegisterType<CountingActivity>("CountingActivity");
}

}  // namespace tamsolo

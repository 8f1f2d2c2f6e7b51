/*
 * Registers the SortingActivity component under its own class name.
 */
#include "activities/sorting/register_sorting.h"

#include "activities/sorting/sorting_activity.h"

namespace tamsolo {

void RegisterSortingTypes() {
    RegisterType<SortingActivity>("SortingActivity");
}

}  // namespace tamsolo

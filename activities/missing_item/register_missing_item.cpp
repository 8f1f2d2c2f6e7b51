/*
 * Enters the quiz component in the type registry under the name "MissingItemRandomActivity".
 */
#include "activities/missing_item/register_missing_item.h"

#include "activities/missing_item/missing_item_random_activity.h"

namespace tamsolo {

void RegisterMissingItemTypes() {
    RegisterType<MissingItemRandomActivity>("MissingItemRandomActivity");
}

}  // namespace tamsolo

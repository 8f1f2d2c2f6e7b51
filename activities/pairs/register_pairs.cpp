/*
 * Registers the pairs activity for templates under its class name.
 */
#include "activities/pairs/register_pairs.h"

#include "activities/pairs/pairs_activity.h"

namespace tamsolo {

void RegisterPairsTypes() {
    RegisterType<PairsActivity>("PairsActivity");
}

}  // namespace tamsolo

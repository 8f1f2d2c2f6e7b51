/*
 * Asks World anew on each call, so WorldStatic keeps no old pointer.
 */
#include "platform/engine/world_static.h"

#include "platform/engine/world.h"

namespace tamsolo::detail {

Services* WorldStaticServices() {
    return World::CurrentServices();
}

}  // namespace tamsolo::detail

/*
 * Registers the persistence component DB under the name "DB".
 */
#include "persistence/register_types.h"

#include "persistence/db.h"

namespace tamsolo {

void RegisterPersistenceTypes() {
    RegisterType<DB>("DB");
}

}  // namespace tamsolo

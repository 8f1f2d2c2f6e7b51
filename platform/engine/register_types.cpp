/*
 * Registers Transform under its type name, then hooks template loading into Resources.
 */
#include "platform/engine/register_types.h"

#include "platform/engine/template.h"
#include "platform/engine/transform.h"

namespace tamsolo {

void RegisterEngineTypes() {
    RegisterType<Transform>("Transform");
    Template::RegisterLoader();
}

}  // namespace tamsolo

#include "app/register_all.h"

#include "persistence/register_types.h"
#include "platform/engine/register_types.h"
#include "platform/render/register_types.h"

namespace tamsolo {

void RegisterAllTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterEngineTypes();
    RegisterRenderTypes();
    RegisterPersistenceTypes();
}

}  // namespace tamsolo

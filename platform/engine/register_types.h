#pragma once

namespace tamsolo {

/// Makes the engine's own types known to templates and the template loader known to Resources.
void RegisterEngineTypes();

}  // namespace tamsolo

#pragma once

namespace tamsolo {

/// Makes the pairs game known to templates.
void RegisterPairsTypes();

}  // namespace tamsolo

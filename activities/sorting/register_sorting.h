#pragma once

namespace tamsolo {

/// Makes the sorting game known to templates.
void RegisterSortingTypes();

}  // namespace tamsolo

#pragma once

namespace tamsolo {

/// Makes the missing-item quiz known to templates.
void RegisterMissingItemTypes();

}  // namespace tamsolo

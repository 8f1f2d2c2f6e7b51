#pragma once

namespace tamsolo {

/// Registers the kids world's own components.
void RegisterWorldTypes();

}  // namespace tamsolo

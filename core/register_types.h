#pragma once

namespace tamsolo {

/// Makes the app core's components known to templates.
void RegisterCoreTypes();

}  // namespace tamsolo

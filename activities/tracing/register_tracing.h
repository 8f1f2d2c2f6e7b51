#pragma once

namespace tamsolo {

/// Makes the tracing components known to templates.
void RegisterTracingTypes();

}  // namespace tamsolo

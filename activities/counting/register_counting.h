#pragma once

namespace tamsolo {

/// Makes the counting game known to templates.
void RegisterCountingTypes();

}  // namespace tamsolo

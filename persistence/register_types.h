#pragma once

namespace tamsolo {

/// Makes the persistence components known to templates.
void RegisterPersistenceTypes();

}  // namespace tamsolo

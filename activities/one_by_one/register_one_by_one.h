#pragma once

namespace tamsolo {

/// Makes the narrated reveal known to templates.
void RegisterOneByOneTypes();

}  // namespace tamsolo

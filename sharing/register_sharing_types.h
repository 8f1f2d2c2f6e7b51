#pragma once

namespace tamsolo {

/// Makes the share component known to templates.
void RegisterSharingTypes();

}  // namespace tamsolo

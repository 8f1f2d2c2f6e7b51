#pragma once

namespace tamsolo {

/// Makes the picture introduction known to templates.
void RegisterIntroductionTypes();

}  // namespace tamsolo

#pragma once

namespace tamsolo {

/// Makes the scroll introduction known to templates.
void RegisterScrollIntroductionTypes();

}  // namespace tamsolo

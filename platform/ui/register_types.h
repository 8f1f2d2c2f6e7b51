#pragma once

namespace tamsolo {

/// Makes the UI components, their enumerations and the "rect" of templates known (RectTransform).
/// Text alignment and wrap names ("MiddleCenter", "Overflow"...) are registered here too.
void RegisterUiTypes();

}  // namespace tamsolo

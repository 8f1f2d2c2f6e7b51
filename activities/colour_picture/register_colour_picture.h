#pragma once

namespace tamsolo {

/// Makes the colouring components known to templates.
void RegisterColourPictureTypes();

}  // namespace tamsolo

#pragma once

namespace tamsolo {

/// Makes the sound manager known to templates.
void RegisterSoundTypes();

}  // namespace tamsolo

#pragma once

namespace tamsolo {

/// Makes the movement, timed, effect, camera and indicator components known to templates.
void RegisterVisualsTypes();

}  // namespace tamsolo

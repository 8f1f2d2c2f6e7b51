#pragma once

namespace tamsolo {

/// Makes the activities' components known to templates (safe to call more than once).
void RegisterActivitiesTypes();

}  // namespace tamsolo

#pragma once

namespace tamsolo {

/// Makes the activities' components known to templates (safe to call more than once).
void RegisterActivitiesTypes();

/// Every kind folder's own Register…Types(), in folder order; the build writes it from the folders.
void RegisterActivityKinds();

}  // namespace tamsolo

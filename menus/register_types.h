#pragma once

namespace tamsolo {

/// Makes the menus' components and the sub-menu data asset known to templates.
void RegisterMenusTypes();

}  // namespace tamsolo

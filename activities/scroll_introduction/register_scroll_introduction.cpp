/*
 * Enters the strip of picture buttons in the type registry as "ScrollIntroductionActivity".
 */
#include "activities/scroll_introduction/register_scroll_introduction.h"

#include "activities/scroll_introduction/scroll_introduction_activity.h"

namespace tamsolo {

void RegisterScrollIntroductionTypes() {
    RegisterType<ScrollIntroductionActivity>("ScrollIntroductionActivity");
}

}  // namespace tamsolo

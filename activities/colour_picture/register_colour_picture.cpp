/*
 * Registers the page and its hold button under the names templates use, which must stay unchanged.
 */
#include "activities/colour_picture/register_colour_picture.h"

#include "activities/colour_picture/color_picture_activity.h"
#include "activities/colour_picture/hold_to_confirm.h"

namespace tamsolo {

void RegisterColourPictureTypes() {
    RegisterType<ColorPictureActivity>("ColorPictureActivity");
    RegisterType<HoldToConfirm>("HoldToConfirm");
}

}  // namespace tamsolo

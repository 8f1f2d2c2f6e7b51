/*
 * Registers both the reveal component and the ordering panel it may open, each under its class
 * name.
 */
#include "activities/one_by_one/register_one_by_one.h"

#include "activities/one_by_one/one_by_one_animation.h"
#include "activities/one_by_one/picture_order.h"

namespace tamsolo {

void RegisterOneByOneTypes() {
    RegisterType<OneByOneAnimation>("OneByOneAnimation");
    RegisterType<PictureOrder>("PictureOrder");
}

}  // namespace tamsolo
